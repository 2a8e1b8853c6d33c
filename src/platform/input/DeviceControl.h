#pragma once

#include "platform/input/DeviceKind.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmere::platform {

/// What a control reports: a button or an axis is one float (0..1), a stick,
/// d-pad or pointer position is a 2D vector.
enum class ControlType : std::uint8_t { Button, Axis, Vector2 };

/// One control of one kind of device, e.g. Keyboard/w or Gamepad/leftStick.
/// A small value type: every known control has a fixed dense index, so the
/// input system keeps control state in a flat array.
class DeviceControl final {
public:
    /// Finds a control by device kind and control name (case-insensitive).
    static std::optional<DeviceControl> Find(DeviceKind device, std::string_view control);
    /// Parses "<Keyboard>/w" or "Keyboard/w"; nullopt when device or control is unknown.
    static std::optional<DeviceControl> TryParse(std::string_view path);
    /// Like TryParse, but throws InputSetupError naming the path.
    static DeviceControl Parse(std::string_view path);

    /// Number of known controls; every index() is below it.
    static std::uint16_t Count();
    /// The control of that index (below Count()), e.g. to look for any pressed key.
    static DeviceControl At(std::uint16_t index);

    DeviceKind device() const;
    std::string_view name() const;
    ControlType type() const;
    bool isVector() const { return type() == ControlType::Vector2; }
    std::uint16_t index() const { return index_; }
    /// "Keyboard/w": the form used in recordings.
    std::string Path() const;

    friend bool operator==(DeviceControl a, DeviceControl b) { return a.index_ == b.index_; }

private:
    explicit DeviceControl(std::uint16_t index) : index_(index) {}

    std::uint16_t index_;
};

} // namespace quillmere::platform
