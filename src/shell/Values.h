#pragma once

namespace quillmere {

/// The default user volumes, used when none is stored.
struct Values final {
    static constexpr float globalVolume = 1.0f;
    static constexpr float ambientVolume = 0.8f;
    static constexpr float sfxVolume = 1.0f;
};

} // namespace quillmere
