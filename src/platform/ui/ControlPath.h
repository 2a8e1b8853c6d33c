#pragma once

#include "platform/content/Fields.h"
#include "platform/input/DeviceControl.h"

#include <optional>
#include <string>

namespace quillmere::platform {

/// A configured input control ("<Joystick>/stick", "<OnScreen>/button2");
/// an empty text is no control. An unknown control is an error at load.
struct ControlPath {
    std::string path;
    std::optional<DeviceControl> control;

    ControlPath() = default;
    explicit ControlPath(const std::string& text) : path(text), control(DeviceControl::TryParse(text)) {}
};

template <>
struct FieldCodec<ControlPath> {
    static void Read(ControlPath& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = ControlPath();
            return;
        }
        if (!j.is_string()) ctx.Fail("expected the path of an input control");
        ControlPath value(j.get<std::string>());
        if (!value.path.empty() && !value.control) ctx.Fail("unknown input control \"" + value.path + "\"");
        out = std::move(value);
    }
};

} // namespace quillmere::platform
