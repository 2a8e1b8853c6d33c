/*
 * Turns changes of bound controls into started, performed and canceled callbacks. The input system
 * registers an enabled action and drives it through OnUpdateInitial, OnControlChanged and
 * OnUpdate. Tap bindings are judged one by one, while plain bindings are weighed together
 * according to the action type; both write the same phase_, and buttonPressed_ tells the tap code
 * what to restore. A callback may disable the action, so after each report that is followed by
 * more work the code checks whether it may go on.
 */
#include "platform/input/InputAction.h"

#include "platform/input/InputSystem.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace quillmere::platform {

namespace {

bool IsVectorType(const std::string& expected) {
    return expected == "Vector2" || expected == "Stick" || expected == "Dpad";
}

// Canceled does not count: it is a passing phase during a report, and nothing is left to cancel
// after it.
bool InProgress(InputActionPhase phase) {
    return phase == InputActionPhase::Started || phase == InputActionPhase::Performed;
}

struct Push {
    float magnitude = 0.0f;
    glm::vec2 value{0.0f};
};

/// How hard the plain binding pushed hardest now is pushed, and its value (the
/// first wins a tie); bindings with an interaction are left to it.
Push Strongest(const std::vector<InputActionBinding>& bindings) {
    const InputSystem& system = InputSystem::Instance();
    Push best;
    for (const InputActionBinding& binding : bindings) {
        if (binding.interaction.kind != InputInteraction::Kind::None) continue;
        const float magnitude = binding.Magnitude(system);
        // Strictly greater than a start of 0, so with nothing pushed the result stays magnitude 0
        // and value (0, 0).
        if (magnitude > best.magnitude) best = {magnitude, binding.Value(system)};
    }
    return best;
}

// One counter for all actions, so a change to one of them makes cached readings of every action
// stale.
std::uint64_t gBindingsGeneration = 0;

} // namespace

std::uint64_t InputAction::bindingsGeneration() { return gBindingsGeneration; }

// isVector_ is computed from the member expectedControlType_, since the parameter has been moved
// from by then. This relies on that member being declared before isVector_.
InputAction::InputAction(std::string name, std::string id, InputActionType type, std::string expectedControlType,
                         bool initialStateCheck, std::vector<InputActionBinding> bindings)
    : name_(std::move(name)),
      id_(std::move(id)),
      type_(type),
      expectedControlType_(std::move(expectedControlType)),
      initialStateCheck_(initialStateCheck),
      isVector_(IsVectorType(expectedControlType_)),
      bindings_(std::move(bindings)) {
    ++gBindingsGeneration;
    ReadBindings();
}

void InputAction::ReadBindings() {
    isVector_ = IsVectorType(expectedControlType_);
    hasTaps_ = false;
    for (const InputActionBinding& binding : bindings_) {
        // Bindings decide only when no control type is given; an action declared "Button" stays
        // scalar even with a vector binding.
        if (binding.isVector() && expectedControlType_.empty()) isVector_ = true;
        if (binding.interaction.kind == InputInteraction::Kind::Tap) hasTaps_ = true;
    }
}

void InputAction::ReplaceBindings(std::vector<InputActionBinding> bindings) {
    const bool wasEnabled = enabled_;
    // Disabling comes before the swap, so a canceled callback still sees the old bindings and the
    // old press state is not applied to the new ones.
    Disable();
    bindings_ = std::move(bindings);
    ++gBindingsGeneration;
    ReadBindings();
    if (!wasEnabled) return;
    // Held controls must be let go first, even for an action with the
    // initial state check: the change is not a fresh press.
    Enable();
    // Enable has just armed the initial check and, for such an action, taken no snapshot of held
    // controls. Both are overridden here.
    initialCheckDue_ = false;
    ResetBindingState(true);
}

InputAction::~InputAction() {
    ++gBindingsGeneration; // a new action may take this one's place
    // Destruction unregisters without reporting canceled.
    if (enabled_) InputSystem::Instance().Unregister(*this);
}

void InputAction::Enable() {
    if (enabled_) return;
    enabled_ = true;
    phase_ = InputActionPhase::Waiting;
    value_ = glm::vec2(0.0f);
    initialCheckDue_ = initialStateCheck_;
    // With the initial check, bindings start as unpressed, so that a held control counts as a new
    // press on the next update. Without it, held ones are marked pressed and wait for their
    // release.
    ResetBindingState(!initialStateCheck_);
    InputSystem::Instance().Register(*this);
}

void InputAction::Disable() {
    if (!enabled_) return;
    // Must be read before phase_ is overwritten below.
    const bool inProgress = InProgress(phase_);
    enabled_ = false;
    InputSystem::Instance().Unregister(*this);
    phase_ = InputActionPhase::Disabled;
    value_ = glm::vec2(0.0f);
    if (inProgress) {
        // Reported last, when the action is already unregistered and zeroed. Nothing is written
        // afterwards, so a callback that enables the action again does not have its state
        // overwritten.
        canceled.Invoke(InputCallbackContext(*this, InputActionPhase::Canceled, value_, isVector_,
                                             InputSystem::Instance().realtime()));
    }
}

// Clearing enabled_ also keeps a later Disable or the destructor from unregistering the action
// again.
void InputAction::Detach() {
    enabled_ = false;
    phase_ = InputActionPhase::Disabled;
    value_ = glm::vec2(0.0f);
}

void InputAction::ResetBindingState(bool snapshotPresses) {
    const InputSystem& system = InputSystem::Instance();
    buttonPressed_ = false;
    for (InputActionBinding& binding : bindings_) {
        // A control already held when the action is enabled must be released
        // first, unless the initial state check reports it.
        const bool held = snapshotPresses && binding.Magnitude(system) >= binding.interaction.pressPoint;
        binding.pressed = held;
        // A held tap binding is pressed with no tap running, so letting it go reports nothing.
        binding.tapRunning = false;
        if (held && binding.interaction.kind == InputInteraction::Kind::None) buttonPressed_ = true;
    }
}

void InputAction::OnControlChanged(DeviceControl changed, double now) {
    if (hasTaps_) {
        // Taps go first and may run a callback that disables the action; evaluating further would
        // then move phase_ out of Disabled.
        EvaluateTaps(now);
        if (!enabled_) return;
    }
    switch (type_) {
        case InputActionType::Value: EvaluateValue(now); break;
        case InputActionType::Button: EvaluateButton(now); break;
        case InputActionType::PassThrough: EvaluatePassThrough(changed, now); break;
    }
}

void InputAction::OnUpdateInitial(double now) {
    if (!initialCheckDue_) return;
    // Cleared before any callback runs, so the check happens once per Enable.
    initialCheckDue_ = false;
    for (const InputActionBinding& binding : bindings_) {
        // Pass-through reports even a zero value, so resting controls are left out here to avoid
        // reports for input that is not there.
        if (type_ == InputActionType::PassThrough && binding.Magnitude(InputSystem::Instance()) == 0.0f) continue;
        // A composite has no single control, so its first part stands in as the one that changed.
        if (binding.control) OnControlChanged(*binding.control, now);
        else if (!binding.parts.empty()) OnControlChanged(binding.parts.front().control, now);
        if (!enabled_) return;
        if (type_ != InputActionType::PassThrough) break;  // the others weigh every binding at once
    }
}

void InputAction::OnUpdate(double now) {
    if (!hasTaps_) return;
    for (InputActionBinding& binding : bindings_) {
        // Exactly the duration still counts as a tap, matching the test in EvaluateTaps: with a
        // duration of 0.2, a press held for 0.2 seconds goes on and one held for 0.21 is canceled.
        if (!binding.tapRunning || now - binding.pressTime <= binding.interaction.duration) continue;
        // Held past the tap time: this press is no tap any more.
        binding.tapRunning = false;
        phase_ = InputActionPhase::Canceled;
        if (!Report(canceled, InputActionPhase::Canceled, glm::vec2(0.0f), now)) return;
        // Canceled lasts only for the callback. A plain button still held puts the action back to
        // Performed.
        phase_ = buttonPressed_ ? InputActionPhase::Performed : InputActionPhase::Waiting;
    }
}

void InputAction::EvaluateValue(double now) {
    // The control pushed hardest drives the action; the first binding wins a tie.
    const auto [best, value] = Strongest(bindings_);
    // The same value is not reported twice. A stick moving from (0.5, 0) to (0.8, 0) reports
    // performed again without started, as the action has left Waiting.
    if (value == value_) return;
    if (best > 0.0f) {
        if (phase_ == InputActionPhase::Waiting) {
            phase_ = InputActionPhase::Started;
            if (!Report(started, InputActionPhase::Started, value, now)) return;
        }
        phase_ = InputActionPhase::Performed;
        value_ = value;
        Report(performed, InputActionPhase::Performed, value, now);
    } else if (InProgress(phase_)) {
        phase_ = InputActionPhase::Waiting;
        value_ = glm::vec2(0.0f);
        Report(canceled, InputActionPhase::Canceled, value_, now);
    }
}

// Weighs all plain bindings as one button, with the default press and release points. If two keys
// are bound, pressing the second while the first is held reports nothing, and neither does
// releasing one of them; canceled comes when the last is let go.
void InputAction::EvaluateButton(double now) {
    const auto [best, value] = Strongest(bindings_);
    const InputInteraction plain;
    if (!buttonPressed_ && best >= plain.pressPoint) {
        buttonPressed_ = true;
        phase_ = InputActionPhase::Started;
        if (!Report(started, InputActionPhase::Started, value, now)) return;
        phase_ = InputActionPhase::Performed;
        value_ = value;
        Report(performed, InputActionPhase::Performed, value, now);
    } else if (buttonPressed_ && best < plain.releasePoint()) {
        buttonPressed_ = false;
        // A button already held when the action was enabled is marked pressed but the phase is
        // still Waiting; its release just rearms the button.
        if (!InProgress(phase_)) return;
        phase_ = InputActionPhase::Waiting;
        value_ = glm::vec2(0.0f);
        Report(canceled, InputActionPhase::Canceled, value_, now);
    }
}

void InputAction::EvaluatePassThrough(DeviceControl changed, double now) {
    const InputSystem& system = InputSystem::Instance();
    for (const InputActionBinding& binding : bindings_) {
        // Each plain binding that uses the changed control reports by itself, so two bindings on
        // one control give two reports. A release is performed with a zero value, not canceled.
        if (binding.interaction.kind != InputInteraction::Kind::None || !binding.Uses(changed)) continue;
        value_ = binding.Value(system);
        phase_ = InputActionPhase::Performed;
        if (!Report(performed, InputActionPhase::Performed, value_, now)) return;
    }
}

void InputAction::EvaluateTaps(double now) {
    const InputSystem& system = InputSystem::Instance();
    for (InputActionBinding& binding : bindings_) {
        if (binding.interaction.kind != InputInteraction::Kind::Tap) continue;
        const float magnitude = binding.Magnitude(system);
        if (!binding.pressed && magnitude >= binding.interaction.pressPoint) {
            binding.pressed = true;
            binding.tapRunning = true;
            binding.pressTime = now;
            // Kept for the report on release, when the control itself no longer has this value.
            binding.pressValue = binding.Value(system);
            phase_ = InputActionPhase::Started;
            if (!Report(started, InputActionPhase::Started, binding.pressValue, now)) return;
        } else if (binding.pressed && magnitude < binding.interaction.releasePoint()) {
            binding.pressed = false;
            // The time ran out in OnUpdate, or the control was held before enabling; either way
            // there is nothing left to report.
            if (!binding.tapRunning) continue;
            binding.tapRunning = false;
            // Performed reports the value the press had; a released key reads 0.
            const bool quick = now - binding.pressTime <= binding.interaction.duration;
            phase_ = quick ? InputActionPhase::Performed : InputActionPhase::Canceled;
            const bool alive = quick ? Report(performed, InputActionPhase::Performed, binding.pressValue, now)
                                     : Report(canceled, InputActionPhase::Canceled, glm::vec2(0.0f), now);
            // Disable has already set the phase to Disabled, which the restore below would
            // overwrite.
            if (!alive) return;
            // A tap is over once reported; a plain binding may still hold the action.
            phase_ = buttonPressed_ ? InputActionPhase::Performed : InputActionPhase::Waiting;
        }
    }
}

bool InputAction::Report(InputCallbackList& list, InputActionPhase phase, glm::vec2 value, double now) {
    list.Invoke(InputCallbackContext(*this, phase, value, isVector_, now));
    // Read after the callbacks have run, so a callback may disable the action but must not destroy
    // it.
    return enabled_;
}

} // namespace quillmere::platform
