#pragma once

#include "platform/input/DeviceControl.h"
#include "platform/input/DeviceKind.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace quillmere::platform {

class InputAction;
class InputRecorder;
class SdlInputDevices;

/// The process's one input system: the state of every control, the queue of
/// device events and the enabled actions. Devices (SDL, on-screen controls,
/// a replay) queue values; Update applies them in order and runs the actions'
/// callbacks. Everything runs on the main thread.
class InputSystem final {
public:
    static InputSystem& Instance();

    /// Back to a fresh start: no queued events, every control at rest, no
    /// recorder, frame 0, no gamepad open, and every enabled action disabled
    /// without reports (for tests, and between headless runs).
    void Reset();

    /// Queues a new value of a control: 0..1 for a button or axis, a vector
    /// for a stick, d-pad (x, y in -1..1, y up) or the pointer position
    /// (window pixels, SDL's origin top-left, y down). A float given to a
    /// vector control becomes (v, 0); a vector given to a button keeps x.
    /// Recorded, if a recorder is set, with the current frame.
    void QueueValue(DeviceControl control, float value);
    void QueueValue(DeviceControl control, glm::vec2 value);

    /// Applies the queued events in order and runs the callbacks of the actions
    /// they move, then the actions' timed work (tap timeouts, initial state
    /// checks). `realTime` is unscaled wall time in seconds, so input goes on
    /// while the game clock is stopped. Events queued by a callback wait for
    /// the next update.
    void Update(double realTime);

    /// The control's current value (as of the last update).
    glm::vec2 ControlValue(DeviceControl control) const { return values_[control.index()]; }
    /// Whether the control went down (to 0.5 or more) during the last update,
    /// even if it is up again: a click or key tap shorter than a frame.
    bool WentDown(DeviceControl control) const { return wentDown_[control.index()] != 0; }
    /// The last mouse position in window pixels (origin top-left).
    glm::vec2 PointerPosition() const;
    /// Real time given to the last Update, seconds.
    double realtime() const { return realTime_; }

    /// Translates one SDL event (keyboard, mouse, touch, game controller,
    /// controller added or removed) into queued values. Returns true when the
    /// event was input.
    bool HandleSdlEvent(const SDL_Event& event);
    /// Starts SDL's game controller support and opens the controllers already
    /// attached. A non-empty `mappingFile` (a player's own SDL controller
    /// mappings) is given to SDL through SDL_HINT_GAMECONTROLLERCONFIG_FILE;
    /// a missing file is logged, not fatal. Returns how many were opened.
    int OpenGamepads(const std::string& mappingFile = {});
    /// Number of game controllers open now.
    int openGamepadCount() const;

    /// The kind of device that gave the latest input (None before any); a
    /// gamepad counts only when pushed, not when it returns to rest.
    DeviceKind lastUsedDevice() const { return lastUsed_; }
    /// True after gamepad input until keyboard, mouse or touch input: the
    /// on-screen controls hide meanwhile.
    bool gamepadInUse() const { return lastUsed_ == DeviceKind::Gamepad; }
    /// Touch that feeds no control still tells which device is in use.
    void MarkDeviceUsed(DeviceKind device);

    /// Records every queued value from now on; nullptr stops recording.
    void SetRecorder(std::unique_ptr<InputRecorder> recorder);
    InputRecorder* recorder() const { return recorder_.get(); }
    /// The frame being played; recordings stamp events with it.
    void BeginFrame(std::uint64_t frame);
    std::uint64_t frame() const { return frame_; }

    /// Radial stick deadzone with rescale: below kStickDeadzoneMin of length
    /// the stick reads zero, past kStickDeadzoneMax it reads length 1, and
    /// in between the length is rescaled linearly; the direction is kept.
    static glm::vec2 ApplyStickDeadzone(glm::vec2 raw);
    static constexpr float kStickDeadzoneMin = 0.125f;
    static constexpr float kStickDeadzoneMax = 0.925f;

    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

private:
    friend class InputAction;

    struct Event {
        DeviceControl control;
        glm::vec2 value;
    };

    InputSystem();
    ~InputSystem();

    void Register(InputAction& action);
    void Unregister(InputAction& action);
    void Apply(Event event);
    void CompactActions();

    std::vector<glm::vec2> values_;
    std::vector<std::uint8_t> wentDown_;
    std::vector<Event> queue_;
    std::vector<Event> processing_;
    // Enabled actions; a slot is nulled when one is disabled mid-update and
    // the list is compacted afterwards.
    std::vector<InputAction*> actions_;
    int updating_ = 0;
    bool actionsHoled_ = false;
    double realTime_ = 0.0;
    std::uint64_t frame_ = 0;
    DeviceKind lastUsed_ = DeviceKind::None;
    std::unique_ptr<InputRecorder> recorder_;
    std::unique_ptr<SdlInputDevices> sdl_;
};

} // namespace quillmere::platform
