#pragma once

#include <string>

namespace quillmere::platform {

/// The game's per-user folder for its own files (preferences, save files).
class UserFolder final {
public:
    UserFolder() = delete;

    /// The folder, without a trailing separator; "." when the system names
    /// none (the files then go next to the game).
    static std::string Path();
};

} // namespace quillmere::platform
