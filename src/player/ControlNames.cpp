/*
 * Turns control paths and action names into text for the player by searching two constant tables
 * from the top. A control path is parsed first and looked up in its canonical form, while an
 * action name is compared exactly as given. Whatever the tables lack falls back to the control's
 * own name or to the input, so an unknown value still yields text.
 */
#include "player/ControlNames.h"

#include "platform/input/DeviceControl.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace quillmere {

namespace {

// Both views point at string literals, so the tables own no memory; the lookups copy the name into
// a std::string.
struct Named {
    std::string_view path;
    std::string_view name;
};

// Keys must match what DeviceControl::Path() returns, character for character, or the entry is
// never found.
constexpr Named kNames[] = {
    {"Keyboard/space", "Space"},
    {"Keyboard/tab", "Tab"},
    {"Keyboard/escape", "Escape"},
    {"Keyboard/enter", "Enter"},
    {"Keyboard/backspace", "Backspace"},
    {"Keyboard/upArrow", "Up arrow"},
    {"Keyboard/downArrow", "Down arrow"},
    {"Keyboard/leftArrow", "Left arrow"},
    {"Keyboard/rightArrow", "Right arrow"},
    {"Keyboard/leftShift", "Left Shift"},
    {"Keyboard/rightShift", "Right Shift"},
    {"Keyboard/leftCtrl", "Left Ctrl"},
    {"Keyboard/rightCtrl", "Right Ctrl"},
    {"Keyboard/leftAlt", "Left Alt"},
    {"Keyboard/rightAlt", "Right Alt"},
    {"Mouse/leftButton", "Left mouse"},
    {"Mouse/rightButton", "Right mouse"},
    {"Mouse/middleButton", "Middle mouse"},
    {"Gamepad/buttonSouth", "South (A)"},
    {"Gamepad/buttonEast", "East (B)"},
    {"Gamepad/buttonWest", "West (X)"},
    {"Gamepad/buttonNorth", "North (Y)"},
    {"Gamepad/start", "Start"},
    {"Gamepad/select", "Select"},
    {"Gamepad/leftShoulder", "Left shoulder"},
    {"Gamepad/rightShoulder", "Right shoulder"},
    {"Gamepad/leftStickPress", "Left stick press"},
    {"Gamepad/rightStickPress", "Right stick press"},
    {"Gamepad/leftTrigger", "Left trigger"},
    {"Gamepad/rightTrigger", "Right trigger"},
    {"Gamepad/leftStick", "Left stick"},
    {"Gamepad/rightStick", "Right stick"},
    {"Gamepad/dpad", "D-pad"},
    {"Joystick/stick", "On-screen stick"},
};

// Here path holds an action name, not a control path.
constexpr Named kActions[] = {
    {"Movement", "Walk"}, {"Inventory", "Bag"},   {"Interact", "Interact"},
    {"Flashlight", "Flashlight"}, {"Pause", "Pause"}, {"Mirror", "Mirror"},
};

} // namespace

std::string ControlNames::Control(const std::string& path) {
    if (path.empty()) return "-";
    const std::optional<platform::DeviceControl> control = platform::DeviceControl::TryParse(path);
    if (!control) return path;
    const std::string canonical = control->Path();
    for (const Named& entry : kNames) {
        if (entry.path == canonical) return std::string(entry.name);
    }
    // Letters and digits: the key's own character.
    std::string name(control->name());
    // Only one-character keyboard names are raised, so "k" becomes "K" and longer names keep their
    // case. The unsigned char cast matters because std::toupper is undefined for negative values
    // other than EOF.
    if (control->device() == platform::DeviceKind::Keyboard && name.size() == 1) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

std::string ControlNames::Action(const std::string& action) {
    for (const Named& entry : kActions) {
        if (entry.path == action) return std::string(entry.name);
    }
    return action;
}

// The part is appended unchanged: "Movement" with "up2" gives "Walk up2".
std::string ControlNames::Part(const std::string& action, const std::string& part) {
    return Action(action) + " " + part;
}

} // namespace quillmere
