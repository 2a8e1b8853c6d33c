/*
 * Turns the device state held by the system into one binding's value, its strength, and whether a
 * changed control concerns it. Value reads the controls afresh on each call, and Magnitude is
 * derived from it. A set `control` takes precedence over `parts`.
 */
#include "platform/input/InputActionBinding.h"

#include "platform/input/InputSystem.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace quillmere::platform {

bool InputActionBinding::Uses(DeviceControl changed) const {
    if (control) return *control == changed;
    for (const CompositePart& part : parts) {
        if (part.control == changed) return true;
    }
    return false;
}

bool InputActionBinding::isVector() const { return isComposite || (control && control->isVector()); }

glm::vec2 InputActionBinding::Value(const InputSystem& system) const {
    if (control) return system.ControlValue(*control);
    // Each part takes the strongest of its controls; several keys may share a part.
    float strength[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (const CompositePart& part : parts) {
        float value = system.ControlValue(part.control).x;
        // At the press point of 0.5, a part at 0.4 counts as 0 and one at 0.5 as 1.
        if (mode != CompositeMode::Analog) value = value >= InputInteraction::kDefaultPressPoint ? 1.0f : 0.0f;
        float& slot = strength[static_cast<int>(part.part)];
        if (value > slot) slot = value;
    }
    // Opposite parts cancel: left and right both at 1 give x = 0.
    const glm::vec2 result(strength[static_cast<int>(Part::Right)] - strength[static_cast<int>(Part::Left)],
                           strength[static_cast<int>(Part::Up)] - strength[static_cast<int>(Part::Down)]);
    // Up with right gives (1, 1), scaled to about (0.71, 0.71). A zero vector has no direction and
    // must not reach normalize.
    if (mode == CompositeMode::DigitalNormalized && (result.x != 0.0f || result.y != 0.0f)) {
        return glm::normalize(result);
    }
    return result;
}

float InputActionBinding::Magnitude(const InputSystem& system) const {
    const glm::vec2 value = Value(system);
    // A single axis may be negative, so its sign is dropped here.
    return isVector() ? glm::length(value) : std::fabs(value.x);
}

} // namespace quillmere::platform
