#pragma once

namespace quillmere {

/// The gamepad rumble of the game's hard moments: jump scares, hits and
/// knockbacks. Each asks platform::Rumble for its pulse while the player's
/// "rumble" option is on (AccessOptions); a pad without motors feels nothing.
class RumbleCues final {
public:
    /// A jump scare: both motors, strong and long.
    static void JumpScare();
    /// The player is hurt by a monster or a hazard.
    static void Hit();
    /// The player is thrown back: the heavy motor.
    static void Knockback();
};

} // namespace quillmere
