/*
 * Finds clips by name under a root folder and remembers each answer, failures included. Get looks
 * in the map first; on a miss, Load checks the name, tries the extensions and turns a loading
 * exception into a logged nullptr. Entries are not removed, so a file added after a failed request
 * stays unseen by that library.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

#include <exception>

namespace quillmere::platform {

namespace {

bool StaysUnderRoot(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    for (const std::filesystem::path& part : relative) {
        // Compares whole path parts: "sounds/../door" is refused although it stays inside, while
        // "a..b" passes.
        if (part == "..") return false;
    }
    return true;
}

} // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(std::string_view name) {
    if (auto found = clips_.find(name); found != clips_.end()) return found->second;
    std::string key(name);
    std::shared_ptr<const AudioClip> clip = Load(key);
    clips_.emplace(std::move(key), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Load(const std::string& name) const {
    const std::filesystem::path relative(name);
    if (!StaysUnderRoot(relative)) {
        Log::Error("Audio: clip name '" + name + "' is not a path under " + root_.string());
        return nullptr;
    }
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path file = root_ / relative;
        // Appends rather than replaces, so "step.1" becomes "step.1.wav".
        file += extension;
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) continue;
        try {
            return AudioClip::LoadFile(file);
        } catch (const std::exception& error) {
            Log::Error(std::string("Audio: ") + error.what());
            // A .wav that exists but fails to load ends the search; the .ogg is not tried.
            return nullptr;
        }
    }
    Log::Error("Audio: missing clip '" + name + "' (no .wav or .ogg under " + root_.string() + ")");
    return nullptr;
}

} // namespace quillmere::platform
