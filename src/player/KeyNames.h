#pragma once

#include "platform/input/DeviceControl.h"

#include <string>
#include <string_view>

namespace quillmere {

namespace platform {
class InputActionAsset;
}

/// The short names the key hints show: which controls perform an action on
/// the device the player used last, read from the live binding table of an
/// action set (so a binding the player changed shows at once).
class KeyNames final {
public:
    /// What a hint is drawn for. Touch gets no hints: its buttons are on screen.
    enum class Device { None, Keyboard, Gamepad };

    /// The action name for the menus' choose key (Enter, or South on a
    /// gamepad): the menus read it directly, it is not in the action set.
    static constexpr std::string_view kSubmit = "Submit";

    /// The device of the input system's latest input. Keyboard and mouse are
    /// one (the mouse only when it is not playing a finger); touch, the
    /// on-screen controls and the phone layout before any input give None.
    static Device CurrentDevice();

    /// The name of every control that performs the action on that device,
    /// keyboard keys before mouse buttons, a composite's parts in a row ("W A S D"),
    /// several bindings joined by " / "; empty when there is none or no such
    /// action. kSubmit gives the menus' choose key. `actions` is the live set
    /// (the player's InputMaster), or any other.
    static std::string ForAction(const platform::InputActionAsset& actions, std::string_view action, Device device);

    /// "E", "Tab", "Space", "RMB", "X" (the gamepad's West button): a control's short name.
    static std::string ShortName(platform::DeviceControl control);
};

} // namespace quillmere
