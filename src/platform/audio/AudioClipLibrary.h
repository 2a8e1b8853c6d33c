#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace quillmere::platform {

class AudioClip;

/// Clips by name under one root folder (the game's assets/), each decoded
/// once and kept for the library's life. A clip that is missing or cannot be
/// read is logged as an error once and then answered with nullptr: the game
/// goes on without that sound.
class AudioClipLibrary final {
public:
    explicit AudioClipLibrary(std::filesystem::path root);

    /// name is a path under the root without extension, with '/' separators
    /// ("sounds/door"); tries name.wav, then name.ogg. Names that leave the
    /// root (absolute, or with "..") are refused like missing clips.
    std::shared_ptr<const AudioClip> Get(std::string_view name);

    const std::filesystem::path& root() const { return root_; }

private:
    std::shared_ptr<const AudioClip> Load(const std::string& name) const;

    std::filesystem::path root_;
    // Holds nullptr for names that failed, so each failure is logged once.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace quillmere::platform
