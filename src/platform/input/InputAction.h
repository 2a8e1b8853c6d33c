#pragma once

#include "platform/input/InputActionBinding.h"
#include "platform/input/InputActionPhase.h"
#include "platform/input/InputCallbackContext.h"
#include "platform/input/InputCallbackList.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere::platform {

class InputSystem;

/// One action of an action map (e.g. "Movement", "Interact"). Its callbacks run
/// on the main thread inside InputSystem::Update, also while the game clock is
/// stopped. An action reacts to input only while enabled; disabling it while
/// it is in progress reports canceled.
class InputAction final {
public:
    using CallbackContext = InputCallbackContext;

    InputAction(std::string name, std::string id, InputActionType type, std::string expectedControlType,
                bool initialStateCheck, std::vector<InputActionBinding> bindings);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    InputActionType type() const { return type_; }
    const std::string& expectedControlType() const { return expectedControlType_; }
    bool initialStateCheck() const { return initialStateCheck_; }
    const std::vector<InputActionBinding>& bindings() const { return bindings_; }

    /// Starts listening. With initialStateCheck, a control already actuated is
    /// reported on the next update; without it, a button already held must be
    /// released and pressed again.
    void Enable();
    /// Stops listening; reports canceled first when the action is in progress.
    void Disable();
    bool enabled() const { return enabled_; }
    /// Its map's bindings changed: an enabled action is disabled (reporting
    /// canceled when in progress) and enabled again on the new bindings, so a
    /// control already held must be released first.
    void ReplaceBindings(std::vector<InputActionBinding> bindings);
    InputActionPhase phase() const { return phase_; }
    /// Changes whenever any action is made, rebound or destroyed: what was
    /// read from the bindings (a key's name on a hint) is still true while it
    /// stays the same.
    static std::uint64_t bindingsGeneration();

    /// The last value reported (zero once canceled), read as in a callback.
    template <typename T>
    T ReadValue() const {
        return InputCallbackContext(*this, phase_, value_, isVector_, 0.0).ReadValue<T>();
    }

    InputCallbackList started;
    InputCallbackList performed;
    InputCallbackList canceled;

private:
    friend class InputSystem;

    /// A control this action is bound to changed; `now` is real time, seconds.
    void OnControlChanged(DeviceControl changed, double now);
    /// Once per input update before its events: the initial state check.
    void OnUpdateInitial(double now);
    /// Once per input update after its events: tap timeouts.
    void OnUpdate(double now);
    /// Forgets the system without reporting anything (system reset, destruction).
    void Detach();

    /// Derives what the bindings decide: vector-valued, has taps.
    void ReadBindings();
    void ResetBindingState(bool snapshotPresses);
    void EvaluateValue(double now);
    void EvaluateButton(double now);
    void EvaluatePassThrough(DeviceControl changed, double now);
    void EvaluateTaps(double now);
    /// Reports one phase; false when a callback disabled the action meanwhile.
    bool Report(InputCallbackList& list, InputActionPhase phase, glm::vec2 value, double now);

    std::string name_;
    std::string id_;
    InputActionType type_;
    std::string expectedControlType_;
    bool initialStateCheck_;
    bool isVector_;
    bool hasTaps_ = false;
    std::vector<InputActionBinding> bindings_;

    bool enabled_ = false;
    bool initialCheckDue_ = false;
    bool buttonPressed_ = false;
    InputActionPhase phase_ = InputActionPhase::Disabled;
    glm::vec2 value_{0.0f};
};

} // namespace quillmere::platform
