/*
 * Builds one fixed table of input controls and turns control paths into positions in it. TryParse
 * cuts a path into device and control with Split, resolves the device through FindDeviceKind and
 * scans the table in Find; Parse adds an error that tells which of these steps failed. A
 * DeviceControl holds just the position of its row, so device(), name(), type() and Path() go back
 * to the shared table for their answers.
 */
#include "platform/input/DeviceControl.h"

#include "platform/input/EqualsIgnoreCase.h"
#include "platform/input/InputSetupError.h"

#include <string>
#include <vector>

namespace quillmere::platform {

namespace {

struct ControlInfo {
    DeviceKind device;
    std::string name;
    ControlType type;
};

// The order of the add calls decides each index: a to z take 0 to 25, 0 to 9 take 26 to 35, and
// space is 36. A row inserted in the middle shifts every row after it, so an index is meaningful
// only together with this table; a path outlasts such a change.
std::vector<ControlInfo> BuildTable() {
    std::vector<ControlInfo> table;
    auto add = [&table](DeviceKind device, std::string name, ControlType type) {
        table.push_back({device, std::move(name), type});
    };
    // Keyboard controls are named after the key's place on a US layout, as
    // binding paths name them ("<Keyboard>/w" is the key where W sits).
    for (char c = 'a'; c <= 'z'; ++c) add(DeviceKind::Keyboard, std::string(1, c), ControlType::Button);
    for (char c = '0'; c <= '9'; ++c) add(DeviceKind::Keyboard, std::string(1, c), ControlType::Button);
    for (const char* key : {"space", "tab", "escape", "enter", "backspace", "upArrow", "downArrow", "leftArrow",
                            "rightArrow", "leftShift", "rightShift", "leftCtrl", "rightCtrl", "leftAlt", "rightAlt"}) {
        add(DeviceKind::Keyboard, key, ControlType::Button);
    }
    for (const char* button : {"leftButton", "rightButton", "middleButton"}) {
        add(DeviceKind::Mouse, button, ControlType::Button);
    }
    add(DeviceKind::Mouse, "position", ControlType::Vector2);
    for (const char* stick : {"leftStick", "rightStick", "dpad"}) add(DeviceKind::Gamepad, stick, ControlType::Vector2);
    for (const char* button : {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "start", "select",
                               "leftShoulder", "rightShoulder", "leftStickPress", "rightStickPress"}) {
        add(DeviceKind::Gamepad, button, ControlType::Button);
    }
    add(DeviceKind::Gamepad, "leftTrigger", ControlType::Axis);
    add(DeviceKind::Gamepad, "rightTrigger", ControlType::Axis);
    add(DeviceKind::Joystick, "stick", ControlType::Vector2);
    for (int i = 0; i < 8; ++i) add(DeviceKind::OnScreen, "button" + std::to_string(i), ControlType::Button);
    return table;
}

const std::vector<ControlInfo>& Table() {
    // Built once, on the first call, and const from then on, so indexes and views into the names
    // stay valid.
    static const std::vector<ControlInfo> table = BuildTable();
    return table;
}

} // namespace

std::optional<DeviceControl> DeviceControl::Find(DeviceKind device, std::string_view control) {
    const auto& table = Table();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The row's position becomes the control's identity: Keyboard and "W" match row 22. The
        // device is compared too because names are unique only within one device.
        if (table[i].device == device && EqualsIgnoreCase(table[i].name, control)) {
            return DeviceControl(static_cast<std::uint16_t>(i));
        }
    }
    return std::nullopt;
}

namespace {

struct SplitPath {
    std::string_view device;
    std::string_view control;
};

/// Splits "<Device>/control" or "Device/control"; nullopt when it has neither form.
std::optional<SplitPath> Split(std::string_view path) {
    if (!path.empty() && path.front() == '<') {
        const auto close = path.find('>');
        // The bracket must be followed directly by a slash. In "<Keyboard>/w" the '>' is at 9, so
        // the device is the 8 characters from 1 and the control starts at 11. "<Keyboard>" ends
        // too early and gives nullopt.
        if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/') return std::nullopt;
        return SplitPath{path.substr(1, close - 1), path.substr(close + 2)};
    }
    const auto slash = path.find('/');
    // A leading slash would leave the device empty. Only the first slash separates, so
    // "Keyboard/a/b" gives the control "a/b", which Find then rejects.
    if (slash == std::string_view::npos || slash == 0) return std::nullopt;
    return SplitPath{path.substr(0, slash), path.substr(slash + 1)};
}

} // namespace

std::optional<DeviceControl> DeviceControl::TryParse(std::string_view path) {
    const auto split = Split(path);
    if (!split) return std::nullopt;
    const auto kind = FindDeviceKind(split->device);
    if (!kind) return std::nullopt;
    return Find(*kind, split->control);
}

DeviceControl DeviceControl::Parse(std::string_view path) {
    if (auto control = TryParse(path)) return *control;
    // TryParse does not say why it failed, so the steps are repeated in the same order; once the
    // path splits and the device is known, only the control name can be wrong.
    const auto split = Split(path);
    if (!split) throw InputSetupError("\"" + std::string(path) + "\" is not a control path (\"<Device>/control\")");
    if (!FindDeviceKind(split->device)) {
        throw InputSetupError("unknown device \"" + std::string(split->device) + "\" in \"" + std::string(path) + "\"");
    }
    throw InputSetupError("device \"" + std::string(split->device) + "\" has no control \"" +
                          std::string(split->control) + "\"");
}

std::uint16_t DeviceControl::Count() { return static_cast<std::uint16_t>(Table().size()); }

DeviceControl DeviceControl::At(std::uint16_t index) {
    // Out of range falls back to the first control rather than reading past the table.
    return DeviceControl(index < Count() ? index : 0);
}

DeviceKind DeviceControl::device() const { return Table()[index_].device; }
std::string_view DeviceControl::name() const { return Table()[index_].name; }
ControlType DeviceControl::type() const { return Table()[index_].type; }

// Uses the table's spelling and the device's main name, so "<androidjoystick>/STICK" comes back as
// "Joystick/stick".
std::string DeviceControl::Path() const {
    std::string path(DeviceKindName(device()));
    path += '/';
    path += name();
    return path;
}

} // namespace quillmere::platform
