#include "platform/input/InputSystem.h"

#include "platform/input/InputAction.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/SdlInputDevices.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace quillmere::platform {

namespace {

const DeviceControl& MousePosition() {
    static const DeviceControl control = *DeviceControl::Find(DeviceKind::Mouse, "position");
    return control;
}

} // namespace

InputSystem& InputSystem::Instance() {
    // Never destroyed: actions owned by other long-lived objects may still
    // unregister themselves during exit.
    static InputSystem* instance = new InputSystem();
    return *instance;
}

InputSystem::InputSystem()
    : values_(DeviceControl::Count(), glm::vec2(0.0f)), wentDown_(DeviceControl::Count(), 0), sdl_(std::make_unique<SdlInputDevices>()) {
    queue_.reserve(64);
    processing_.reserve(64);
    actions_.reserve(32);
}

InputSystem::~InputSystem() = default;

void InputSystem::Reset() {
    for (InputAction* action : actions_) {
        if (action != nullptr) action->Detach();
    }
    actions_.clear();
    actionsHoled_ = false;
    queue_.clear();
    processing_.clear();
    std::fill(values_.begin(), values_.end(), glm::vec2(0.0f));
    std::fill(wentDown_.begin(), wentDown_.end(), 0);
    realTime_ = 0.0;
    frame_ = 0;
    lastUsed_ = DeviceKind::None;
    recorder_.reset();
    sdl_->CloseAll();
}

void InputSystem::QueueValue(DeviceControl control, float value) { QueueValue(control, glm::vec2(value, 0.0f)); }

void InputSystem::QueueValue(DeviceControl control, glm::vec2 value) {
    if (!control.isVector()) value.y = 0.0f;
    // Taken on arrival, so it stays in step with touch, which queues nothing.
    if (control.device() != DeviceKind::Gamepad || value.x != 0.0f || value.y != 0.0f) lastUsed_ = control.device();
    if (recorder_) recorder_->Record(frame_, control, value);
    queue_.push_back({control, value});
}

void InputSystem::Update(double realTime) {
    realTime_ = realTime;
    // A callback that throws leaves the rest of this update's events unapplied,
    // but the system itself consistent for the next update.
    struct Guard {
        InputSystem& system;
        ~Guard() {
            system.processing_.clear();
            --system.updating_;
            system.CompactActions();
        }
    };
    ++updating_;
    Guard guard{*this};
    // Swap buffers, so callbacks that queue values add to the next update;
    // both keep their capacity, so steady play does not allocate.
    std::swap(queue_, processing_);
    std::fill(wentDown_.begin(), wentDown_.end(), 0);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] != nullptr) actions_[i]->OnUpdateInitial(realTime);
    }
    // By index: a callback may reset the system, which empties the buffer.
    for (std::size_t i = 0; i < processing_.size(); ++i) Apply(processing_[i]);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] != nullptr) actions_[i]->OnUpdate(realTime);
    }
}

void InputSystem::Apply(Event event) {
    glm::vec2& state = values_[event.control.index()];
    if (state == event.value) return;
    if (state.x < 0.5f && event.value.x >= 0.5f) wentDown_[event.control.index()] = 1;
    state = event.value;
    // Actions enabled by a callback of this event first hear the next one.
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count && i < actions_.size(); ++i) {
        InputAction* action = actions_[i];
        if (action == nullptr) continue;
        for (const InputActionBinding& binding : action->bindings()) {
            if (!binding.Uses(event.control)) continue;
            action->OnControlChanged(event.control, realTime_);
            break;
        }
    }
}

glm::vec2 InputSystem::PointerPosition() const { return ControlValue(MousePosition()); }

bool InputSystem::HandleSdlEvent(const SDL_Event& event) { return sdl_->Handle(event, *this); }

int InputSystem::OpenGamepads(const std::string& mappingFile) { return sdl_->OpenGamepads(mappingFile); }

int InputSystem::openGamepadCount() const { return sdl_->openCount(); }

void InputSystem::MarkDeviceUsed(DeviceKind device) { lastUsed_ = device; }

void InputSystem::SetRecorder(std::unique_ptr<InputRecorder> recorder) { recorder_ = std::move(recorder); }

void InputSystem::BeginFrame(std::uint64_t frame) {
    frame_ = frame;
    if (recorder_) recorder_->BeginFrame(frame);
}

glm::vec2 InputSystem::ApplyStickDeadzone(glm::vec2 raw) {
    const float length = glm::length(raw);
    if (length < kStickDeadzoneMin) return glm::vec2(0.0f);
    const float clamped = std::min(length, kStickDeadzoneMax);
    const float scaled = (clamped - kStickDeadzoneMin) / (kStickDeadzoneMax - kStickDeadzoneMin);
    return raw * (scaled / length);
}

void InputSystem::Register(InputAction& action) {
    if (std::find(actions_.begin(), actions_.end(), &action) == actions_.end()) actions_.push_back(&action);
}

void InputSystem::Unregister(InputAction& action) {
    const auto it = std::find(actions_.begin(), actions_.end(), &action);
    if (it == actions_.end()) return;
    if (updating_ > 0) {
        *it = nullptr;
        actionsHoled_ = true;
    } else {
        actions_.erase(it);
    }
}

void InputSystem::CompactActions() {
    if (updating_ > 0 || !actionsHoled_) return;
    actions_.erase(std::remove(actions_.begin(), actions_.end(), nullptr), actions_.end());
    actionsHoled_ = false;
}

} // namespace quillmere::platform
