#pragma once

#include <string>
#include <vector>

namespace quillmere::platform {

/// A named set of devices, e.g. "Computer" (keyboard) or "Mobile" (the
/// on-screen joystick). Bindings name the scheme through `bindingGroup`.
struct InputControlScheme final {
    struct DeviceRequirement final {
        std::string devicePath;
        bool isOptional = false;
        bool isOR = false;
    };

    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;
};

} // namespace quillmere::platform
