#include "platform/audio/AudioAssets.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/render/AssetManager.h"

#include <filesystem>

namespace quillmere::platform {

AudioClipLibrary& SharedClips() {
    // Follows the asset root that start-up (or a test) gave the asset manager.
    static std::unique_ptr<AudioClipLibrary> library;
    static std::string root;
    const std::string& wanted = AssetManager::Instance().root();
    if (!library || root != wanted) {
        root = wanted;
        library = std::make_unique<AudioClipLibrary>(std::filesystem::path(root));
    }
    return *library;
}

std::shared_ptr<const AudioClip> AssetTraits<AudioClip>::Load(const std::string& name, LoadContext&) {
    return SharedClips().Get(name);
}

} // namespace quillmere::platform
