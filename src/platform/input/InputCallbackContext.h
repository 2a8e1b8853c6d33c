#pragma once

#include "platform/input/InputActionPhase.h"

#include <glm/vec2.hpp>

#include <type_traits>

namespace quillmere::platform {

class InputAction;

/// What a callback learns about the phase change it is called for. Only valid
/// during the callback.
class InputCallbackContext final {
public:
    InputCallbackContext(const InputAction& action, InputActionPhase phase, glm::vec2 value, bool isVector,
                         double time)
        : action_(&action), value_(value), time_(time), phase_(phase), isVector_(isVector) {}

    const InputAction& action() const { return *action_; }
    InputActionPhase phase() const { return phase_; }
    /// Real time of the input update that reported the change, seconds.
    double time() const { return time_; }

    /// The action's value: glm::vec2 (a button's value is (v, 0)) or float
    /// (a vector's length, a button's or axis's value). Zero when canceled.
    template <typename T>
    T ReadValue() const {
        if constexpr (std::is_same_v<T, glm::vec2>) {
            return value_;
        } else if constexpr (std::is_same_v<T, float>) {
            return ReadFloat();
        } else {
            static_assert(std::is_same_v<T, glm::vec2> || std::is_same_v<T, float>,
                          "input values read as glm::vec2 or float");
        }
    }
    /// True when the value is at or past the default press point.
    bool ReadValueAsButton() const;

private:
    float ReadFloat() const;

    const InputAction* action_;
    glm::vec2 value_;
    double time_;
    InputActionPhase phase_;
    bool isVector_;
};

} // namespace quillmere::platform
