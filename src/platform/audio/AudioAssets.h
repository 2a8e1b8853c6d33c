#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/content/References.h"

#include <memory>
#include <string>

namespace quillmere::platform {

class AudioClipLibrary;

/// The clips the game's content names ("sounds/door"), read once from the
/// assets folder (the same root as the sprites).
AudioClipLibrary& SharedClips();

/// Content fields of type AssetRef<AudioClip> load through the shared clips.
template <>
struct AssetTraits<AudioClip> {
    static std::shared_ptr<const AudioClip> Load(const std::string& name, LoadContext& ctx);
};

} // namespace quillmere::platform
