#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillmere::platform {

/// The kinds of input device the action system knows. Several physical
/// gamepads all count as the one "Gamepad"; "Joystick" is the virtual stick and
/// "OnScreen" the virtual buttons that on-screen (touch) controls feed.
/// "Touchscreen" has no controls of its own: it only marks touch as the device
/// last used.
enum class DeviceKind : std::uint8_t { None, Keyboard, Mouse, Gamepad, Joystick, OnScreen, Touchscreen };

/// The name used in binding paths and recordings ("Keyboard", "Gamepad"...).
std::string_view DeviceKindName(DeviceKind kind);

/// Looks up a device name as written in a path, case-insensitively.
/// "AndroidJoystick" is another name of the virtual joystick.
std::optional<DeviceKind> FindDeviceKind(std::string_view name);

} // namespace quillmere::platform
