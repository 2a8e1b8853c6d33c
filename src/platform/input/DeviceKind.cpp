/*
 * Maps device kinds to names and back through one small table, scanned from the top in both
 * directions.
 */
#include "platform/input/DeviceKind.h"

#include "platform/input/EqualsIgnoreCase.h"

#include <array>
#include <utility>

namespace quillmere::platform {

namespace {

// Order matters for a kind with two names: DeviceKindName returns the first, so Joystick must stay
// above AndroidJoystick, which is accepted as input but not written.
constexpr std::array<std::pair<std::string_view, DeviceKind>, 7> kNames{{
    {"Keyboard", DeviceKind::Keyboard},
    {"Mouse", DeviceKind::Mouse},
    {"Gamepad", DeviceKind::Gamepad},
    {"Joystick", DeviceKind::Joystick},
    {"OnScreen", DeviceKind::OnScreen},
    {"Touchscreen", DeviceKind::Touchscreen},
    // Kept so phone control schemes written for Android name the virtual stick.
    {"AndroidJoystick", DeviceKind::Joystick},
}};

} // namespace

std::string_view DeviceKindName(DeviceKind kind) {
    for (const auto& [name, k] : kNames) {
        if (k == kind) return name;
    }
    // None has no row, so looking up the name "None" gives nullopt.
    return "None";
}

std::optional<DeviceKind> FindDeviceKind(std::string_view name) {
    for (const auto& [n, kind] : kNames) {
        if (EqualsIgnoreCase(n, name)) return kind;
    }
    return std::nullopt;
}

} // namespace quillmere::platform
