#pragma once

#include "platform/input/DeviceControl.h"
#include "platform/input/InputInteraction.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace quillmere::platform {

class InputSystem;

/// One binding of an action as it runs: a single control, or a "2DVector"
/// composite of up/down/left/right parts, with its interaction and the
/// interaction's state.
struct InputActionBinding final {
    enum class Part : std::uint8_t { Up, Down, Left, Right };
    /// How a composite turns its parts into a vector. DigitalNormalized: each
    /// part on or off at the press point, the sum scaled to length 1 (the
    /// default); Digital: the same without scaling; Analog: the parts' values.
    enum class CompositeMode : std::uint8_t { Analog, DigitalNormalized, Digital };

    struct CompositePart final {
        Part part;
        DeviceControl control;
    };

    /// Index of the binding (of the composite's head) in its map's list.
    int bindingIndex = 0;
    std::optional<DeviceControl> control;
    bool isComposite = false;
    CompositeMode mode = CompositeMode::DigitalNormalized;
    std::vector<CompositePart> parts;
    InputInteraction interaction;

    // Interaction state, reset when the action is enabled.
    bool pressed = false;
    bool tapRunning = false;
    double pressTime = 0.0;
    glm::vec2 pressValue{0.0f};

    bool Uses(DeviceControl changed) const;
    /// Vector-valued: a composite or a vector control.
    bool isVector() const;
    /// The binding's current value from the system's control state.
    glm::vec2 Value(const InputSystem& system) const;
    /// Actuation 0..: the length of a vector, the value of a button or axis.
    float Magnitude(const InputSystem& system) const;
};

} // namespace quillmere::platform
