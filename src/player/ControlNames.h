#pragma once

#include <string>

namespace quillmere {

/// The names the screens give controls and actions ("Space", "Right mouse",
/// "South (A)"; "Bag" for the Inventory action).
class ControlNames final {
public:
    /// The shown name of a control path; "-" for none, the path itself for
    /// one the game does not know.
    static std::string Control(const std::string& path);
    /// The shown name of an action of the "Player" map.
    static std::string Action(const std::string& action);
    /// An action's composite part as a player reads it ("Walk up").
    static std::string Part(const std::string& action, const std::string& part);
};

} // namespace quillmere
