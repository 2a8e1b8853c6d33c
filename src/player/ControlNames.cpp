#include "player/ControlNames.h"

#include "platform/input/DeviceControl.h"

#include <cctype>
#include <optional>
#include <string_view>

namespace quillmere {

namespace {

struct Named {
    std::string_view path;
    std::string_view name;
    std::string_view shortName = {}; ///< what a key cap beside a prompt shows
};

constexpr Named kNames[] = {
    {"Keyboard/space", "Space", "Space"},
    {"Keyboard/tab", "Tab", "Tab"},
    {"Keyboard/escape", "Escape", "Esc"},
    {"Keyboard/enter", "Enter", "Enter"},
    {"Keyboard/backspace", "Backspace", "Bksp"},
    {"Keyboard/upArrow", "Up arrow", "Up"},
    {"Keyboard/downArrow", "Down arrow", "Down"},
    {"Keyboard/leftArrow", "Left arrow", "Left"},
    {"Keyboard/rightArrow", "Right arrow", "Right"},
    {"Keyboard/leftShift", "Left Shift", "Shift"},
    {"Keyboard/rightShift", "Right Shift", "Shift"},
    {"Keyboard/leftCtrl", "Left Ctrl", "Ctrl"},
    {"Keyboard/rightCtrl", "Right Ctrl", "Ctrl"},
    {"Keyboard/leftAlt", "Left Alt", "Alt"},
    {"Keyboard/rightAlt", "Right Alt", "Alt"},
    {"Mouse/leftButton", "Left mouse", "LMB"},
    {"Mouse/rightButton", "Right mouse", "RMB"},
    {"Mouse/middleButton", "Middle mouse", "MMB"},
    {"Gamepad/buttonSouth", "South (A)", "A"},
    {"Gamepad/buttonEast", "East (B)", "B"},
    {"Gamepad/buttonWest", "West (X)", "X"},
    {"Gamepad/buttonNorth", "North (Y)", "Y"},
    {"Gamepad/start", "Start", "Start"},
    {"Gamepad/select", "Select", "Back"},
    {"Gamepad/leftShoulder", "Left shoulder", "LB"},
    {"Gamepad/rightShoulder", "Right shoulder", "RB"},
    {"Gamepad/leftStickPress", "Left stick press", "LS"},
    {"Gamepad/rightStickPress", "Right stick press", "RS"},
    {"Gamepad/leftTrigger", "Left trigger", "LT"},
    {"Gamepad/rightTrigger", "Right trigger", "RT"},
    {"Gamepad/leftStick", "Left stick", "L-stick"},
    {"Gamepad/rightStick", "Right stick", "R-stick"},
    {"Gamepad/dpad", "D-pad", "D-pad"},
    {"Joystick/stick", "On-screen stick", "Stick"},
};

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
    if (control->device() == platform::DeviceKind::Keyboard && name.size() == 1) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

std::string ControlNames::Short(platform::DeviceControl control) {
    const std::string canonical = control.Path();
    for (const Named& entry : kNames) {
        if (entry.path == canonical) return std::string(entry.shortName);
    }
    // Letters and digits: the key's own character, as printed on it.
    std::string upper(control.name());
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string ControlNames::Action(const std::string& action) {
    for (const Named& entry : kActions) {
        if (entry.path == action) return std::string(entry.name);
    }
    return action;
}

std::string ControlNames::Part(const std::string& action, const std::string& part) {
    return Action(action) + " " + part;
}

} // namespace quillmere
