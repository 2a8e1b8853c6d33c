#pragma once

#include "platform/input/DeviceControl.h"

#include <string>

namespace quillmere {

/// The names the screens give controls and actions ("Space", "Right mouse",
/// "South (A)"; "Bag" for the Inventory action).
class ControlNames final {
public:
    /// The shown name of a control path; "-" for none, the path itself for
    /// one the game does not know.
    static std::string Control(const std::string& path);
    /// The short name a key cap shows ("Space", "RMB", "X" for the gamepad's
    /// West button); a letter or digit key shows its character.
    static std::string Short(platform::DeviceControl control);
    /// The shown name of an action of the "Player" map.
    static std::string Action(const std::string& action);
    /// An action's composite part as a player reads it ("Walk up").
    static std::string Part(const std::string& action, const std::string& part);
};

} // namespace quillmere
