#pragma once

#include "platform/input/DeviceControl.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmere::platform {

class InputSystem;

/// The bridge from SDL's keyboard, mouse, touch and game controller events to
/// the input system's controls. Game controllers go through SDL's mapping
/// database, so every pad reports the same named buttons and axes.
class SdlInputDevices final {
public:
    SdlInputDevices();
    ~SdlInputDevices();
    SdlInputDevices(const SdlInputDevices&) = delete;
    SdlInputDevices& operator=(const SdlInputDevices&) = delete;

    /// Queues what one SDL event changes; true when it was input.
    bool Handle(const SDL_Event& event, InputSystem& system);
    /// See InputSystem::OpenGamepads.
    int OpenGamepads(const std::string& mappingFile);
    /// Closes every controller (and SDL's controller support, if opened here).
    void CloseAll();
    int openCount() const;

private:
    /// What one physical pad reports; several pads share the Gamepad controls.
    struct Pad {
        SDL_JoystickID id = -1;
        SDL_GameController* controller = nullptr;
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
        glm::vec2 leftStick{0.0f};
        glm::vec2 rightStick{0.0f};
        float leftTrigger = 0.0f;
        float rightTrigger = 0.0f;
        std::uint8_t dpad = 0;  // bit per SDL d-pad button
        std::uint32_t buttons = 0;  // bit per SDL button held
    };

    Pad& PadFor(SDL_JoystickID id);
    void OpenDevice(int deviceIndex);
    void RemoveDevice(SDL_JoystickID id, InputSystem& system);
    void HandleAxis(const SDL_ControllerAxisEvent& event, InputSystem& system);
    void HandleButton(const SDL_ControllerButtonEvent& event, InputSystem& system);
    bool HandleKey(const SDL_KeyboardEvent& event, InputSystem& system);

    std::array<std::optional<DeviceControl>, SDL_NUM_SCANCODES> keys_{};
    std::array<std::optional<DeviceControl>, SDL_CONTROLLER_BUTTON_MAX> padButtons_{};
    DeviceControl mousePosition_;
    DeviceControl mouseLeft_, mouseRight_, mouseMiddle_;
    DeviceControl leftStick_, rightStick_, dpad_, leftTrigger_, rightTrigger_;
    std::vector<Pad> pads_;
    bool initialisedSubsystem_ = false;
};

} // namespace quillmere::platform
