/*
 * Translates SDL keyboard, mouse, touch and controller events into values queued on the
 * InputSystem passed in, and keeps the opened controllers. The constructor fills lookup tables
 * from scancodes and pad buttons to controls, and Handle sends each event to its handler. Pads
 * need memory, because SDL reports one axis or button at a time: pads_ holds, per joystick
 * instance ID, the latest axes and held buttons, from which stick and d-pad vectors are built and
 * which RemoveDevice uses to release what was held. OpenGamepads starts SDL's controller support
 * when needed, and CloseAll undoes it.
 */
#include "platform/input/SdlInputDevices.h"

#include "platform/Log.h"
#include "platform/input/InputSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace quillmere::platform {

namespace {

// The name must be one that DeviceControl::Find knows, since the result is dereferenced at once. A
// control renamed there has to be renamed in the constructor below too.
DeviceControl Control(DeviceKind device, std::string_view name) { return *DeviceControl::Find(device, name); }

// Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, and the clamp
// brings it back to -1.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

} // namespace

SdlInputDevices::SdlInputDevices()
    : mousePosition_(Control(DeviceKind::Mouse, "position")),
      mouseLeft_(Control(DeviceKind::Mouse, "leftButton")),
      mouseRight_(Control(DeviceKind::Mouse, "rightButton")),
      mouseMiddle_(Control(DeviceKind::Mouse, "middleButton")),
      leftStick_(Control(DeviceKind::Gamepad, "leftStick")),
      rightStick_(Control(DeviceKind::Gamepad, "rightStick")),
      dpad_(Control(DeviceKind::Gamepad, "dpad")),
      leftTrigger_(Control(DeviceKind::Gamepad, "leftTrigger")),
      rightTrigger_(Control(DeviceKind::Gamepad, "rightTrigger")) {
    // SDL's letter scancodes are consecutive from A to Z, so an offset from SDL_SCANCODE_A pairs
    // with the same offset from 'a'.
    for (int i = 0; i < 26; ++i) {
        keys_[SDL_SCANCODE_A + i] = Control(DeviceKind::Keyboard, std::string(1, static_cast<char>('a' + i)));
    }
    // SDL numbers the digit row 1..9 then 0.
    for (int i = 0; i < 9; ++i) {
        keys_[SDL_SCANCODE_1 + i] = Control(DeviceKind::Keyboard, std::string(1, static_cast<char>('1' + i)));
    }
    keys_[SDL_SCANCODE_0] = Control(DeviceKind::Keyboard, "0");
    // Return and keypad Enter share the control "enter", so a binding to it answers to both keys.
    const std::pair<SDL_Scancode, const char*> named[] = {
        {SDL_SCANCODE_SPACE, "space"},       {SDL_SCANCODE_TAB, "tab"},          {SDL_SCANCODE_ESCAPE, "escape"},
        {SDL_SCANCODE_RETURN, "enter"},      {SDL_SCANCODE_KP_ENTER, "enter"},   {SDL_SCANCODE_BACKSPACE, "backspace"},
        {SDL_SCANCODE_UP, "upArrow"},        {SDL_SCANCODE_DOWN, "downArrow"},   {SDL_SCANCODE_LEFT, "leftArrow"},
        {SDL_SCANCODE_RIGHT, "rightArrow"},  {SDL_SCANCODE_LSHIFT, "leftShift"}, {SDL_SCANCODE_RSHIFT, "rightShift"},
        {SDL_SCANCODE_LCTRL, "leftCtrl"},    {SDL_SCANCODE_RCTRL, "rightCtrl"},  {SDL_SCANCODE_LALT, "leftAlt"},
        {SDL_SCANCODE_RALT, "rightAlt"},
    };
    for (const auto& [scancode, name] : named) keys_[scancode] = Control(DeviceKind::Keyboard, name);
    // Named by position on the pad, not by the printed letter. The d-pad buttons are left out on
    // purpose of the table: HandleButton joins them into one vector.
    const std::pair<SDL_GameControllerButton, const char*> buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, "buttonSouth"},         {SDL_CONTROLLER_BUTTON_B, "buttonEast"},
        {SDL_CONTROLLER_BUTTON_X, "buttonWest"},          {SDL_CONTROLLER_BUTTON_Y, "buttonNorth"},
        {SDL_CONTROLLER_BUTTON_START, "start"},           {SDL_CONTROLLER_BUTTON_BACK, "select"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "leftShoulder"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "rightShoulder"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, "leftStickPress"},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "rightStickPress"},
    };
    for (const auto& [button, name] : buttons) padButtons_[button] = Control(DeviceKind::Gamepad, name);
}

SdlInputDevices::~SdlInputDevices() { CloseAll(); }

// True means the event was input, even when nothing was queued for it, as for a key repeat or a
// button without a control.
bool SdlInputDevices::Handle(const SDL_Event& event, InputSystem& system) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key, system);
        case SDL_MOUSEMOTION:
            // SDL makes a mouse of every touch as well; the finger events tell
            // the touch, and the made-up mouse would press a second time and
            // take the last used device away from the touch screen.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // SDL's mouse coordinates already have y growing downwards, as the pointer control
            // expects, so nothing is flipped here, unlike for the sticks.
            system.QueueValue(mousePosition_,
                              glm::vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true; // see above
            const float value = event.type == SDL_MOUSEBUTTONDOWN ? 1.0f : 0.0f;
            // Other buttons, such as side buttons, have no control here but still make the mouse
            // the last used device.
            if (event.button.button == SDL_BUTTON_LEFT) system.QueueValue(mouseLeft_, value);
            else if (event.button.button == SDL_BUTTON_RIGHT) system.QueueValue(mouseRight_, value);
            else if (event.button.button == SDL_BUTTON_MIDDLE) system.QueueValue(mouseMiddle_, value);
            else system.MarkDeviceUsed(DeviceKind::Mouse);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        // Fingers queue no value here; they only mark the touch screen as the device in use.
        case SDL_FINGERUP: system.MarkDeviceUsed(DeviceKind::Touchscreen); return true;
        case SDL_CONTROLLERAXISMOTION: HandleAxis(event.caxis, system); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandleButton(event.cbutton, system); return true;
        // In an added event `which` is a device index, in a removed event it is an instance ID.
        // The two must not be swapped.
        case SDL_CONTROLLERDEVICEADDED: OpenDevice(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: RemoveDevice(event.cdevice.which, system); return true;
        default: return false;
    }
}

bool SdlInputDevices::HandleKey(const SDL_KeyboardEvent& event, InputSystem& system) {
    // Key repeat is the OS typing aid, not a new press.
    if (event.repeat != 0) return true;
    // Scancodes name the physical key, so a control keeps its place on the keyboard whatever
    // layout is active.
    const SDL_Scancode scancode = event.keysym.scancode;
    // The range test must come first, as it guards the index into keys_. A key without a control
    // still counts as keyboard use.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES || !keys_[scancode]) {
        system.MarkDeviceUsed(DeviceKind::Keyboard);
        return true;
    }
    system.QueueValue(*keys_[scancode], event.state == SDL_PRESSED ? 1.0f : 0.0f);
    return true;
}

// Finds the state kept for a joystick, or adds a fresh entry. The reference points into pads_, so
// do not hold it across a call that may add or remove a pad.
SdlInputDevices::Pad& SdlInputDevices::PadFor(SDL_JoystickID id) {
    for (Pad& pad : pads_) {
        if (pad.id == id) return pad;
    }
    // Events of a pad not opened here (tests, or opened elsewhere) still count.
    pads_.push_back(Pad{});
    // An entry made for an event has no controller handle; OpenDevice fills it in if the pad is
    // opened later.
    pads_.back().id = id;
    return pads_.back();
}

void SdlInputDevices::HandleAxis(const SDL_ControllerAxisEvent& event, InputSystem& system) {
    if (event.axis >= SDL_CONTROLLER_AXIS_MAX) return;
    Pad& pad = PadFor(event.which);
    // Stored before the handlers below run, because a stick needs both axes while the event brings
    // only one; the other comes from an earlier event.
    pad.axes[event.axis] = AxisValue(event.value);
    // SDL's stick y grows downwards; the game's grows upwards.
    auto stick = [&](glm::vec2& last, int xAxis, int yAxis, DeviceControl control) {
        // The deadzone works on the pair, not on each axis. With y at 0, a raw x of 4000 is about
        // 0.122, under the 0.125 minimum, and reads zero; 16384 is about 0.5 and becomes about
        // 0.47.
        const glm::vec2 value = InputSystem::ApplyStickDeadzone(glm::vec2(pad.axes[xAxis], -pad.axes[yAxis]));
        // Only changes are queued, so jitter inside the deadzone adds neither events nor lines to
        // a recording.
        if (value == last) return;
        last = value;
        system.QueueValue(control, value);
    };
    auto trigger = [&](float& last, int axis, DeviceControl control) {
        // Triggers get no deadzone; a negative reading counts as released.
        const float value = std::max(0.0f, pad.axes[axis]);
        if (value == last) return;
        last = value;
        system.QueueValue(control, value);
    };
    switch (event.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
            stick(pad.leftStick, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, leftStick_);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            stick(pad.rightStick, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, rightStick_);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: trigger(pad.leftTrigger, event.axis, leftTrigger_); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: trigger(pad.rightTrigger, event.axis, rightTrigger_); break;
        default: break;
    }
}

void SdlInputDevices::HandleButton(const SDL_ControllerButtonEvent& event, InputSystem& system) {
    // Keeps both the shift and the index into padButtons_ in range.
    if (event.button >= SDL_CONTROLLER_BUTTON_MAX) return;
    Pad& pad = PadFor(event.which);
    const bool down = event.state == SDL_PRESSED;
    const std::uint32_t bit = 1u << event.button;
    // Must be updated before the d-pad part below, which reads the held directions from these
    // bits.
    pad.buttons = down ? pad.buttons | bit : pad.buttons & ~bit;
    // Relies on SDL numbering the four d-pad buttons in a row, from up to right.
    if (event.button >= SDL_CONTROLLER_BUTTON_DPAD_UP && event.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
        auto held = [&pad](int button) { return (pad.buttons >> button) & 1u ? 1.0f : 0.0f; };
        // Opposite directions cancel out. Up and right held give (1, 1), normalized to about
        // (0.707, 0.707); letting go of right then gives (0, 1).
        glm::vec2 value(held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) - held(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                        held(SDL_CONTROLLER_BUTTON_DPAD_UP) - held(SDL_CONTROLLER_BUTTON_DPAD_DOWN));
        // Diagonals are as fast as straight lines, as with a keyboard.
        if (value.x != 0.0f && value.y != 0.0f) value = glm::normalize(value);
        system.QueueValue(dpad_, value);
        return;
    }
    // Buttons without an entry in the table queue nothing.
    if (padButtons_[event.button]) system.QueueValue(*padButtons_[event.button], down ? 1.0f : 0.0f);
}

void SdlInputDevices::OpenDevice(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Device indices shift as pads come and go, while the instance ID stays the same for as long
    // as the pad is connected, and later events carry it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (const Pad& pad : pads_) {
        // SDL also announces the pads that were attached when it started.
        if (pad.id == id && pad.controller != nullptr) return;
    }
    // SDL counts opens of the same controller, so opening one twice would need two closes; the
    // loop above prevents that.
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    // May find an entry that an earlier event created, and so keeps the axes and buttons already
    // seen.
    PadFor(id).controller = controller;
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Game controller connected: ") + (name != nullptr ? name : "unnamed"));
}

void SdlInputDevices::RemoveDevice(SDL_JoystickID id, InputSystem& system) {
    const auto it = std::find_if(pads_.begin(), pads_.end(), [id](const Pad& pad) { return pad.id == id; });
    // A pad that was neither opened nor heard from has nothing to release.
    if (it == pads_.end()) return;
    // A pad pulled out while held must not leave its controls stuck.
    if (it->leftStick != glm::vec2(0.0f)) system.QueueValue(leftStick_, glm::vec2(0.0f));
    // These fields hold the last value queued, so a zero is sent only for a control this pad left
    // away from rest.
    if (it->rightStick != glm::vec2(0.0f)) system.QueueValue(rightStick_, glm::vec2(0.0f));
    if (it->leftTrigger != 0.0f) system.QueueValue(leftTrigger_, 0.0f);
    if (it->rightTrigger != 0.0f) system.QueueValue(rightTrigger_, 0.0f);
    constexpr std::uint32_t dpadBits = (1u << SDL_CONTROLLER_BUTTON_DPAD_UP) | (1u << SDL_CONTROLLER_BUTTON_DPAD_DOWN) |
                                       (1u << SDL_CONTROLLER_BUTTON_DPAD_LEFT) |
                                       (1u << SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // No last vector is kept for the d-pad, so the held bits decide.
    if ((it->buttons & dpadBits) != 0) system.QueueValue(dpad_, glm::vec2(0.0f));
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
        // Held d-pad bits are passed over here, having no entry in padButtons_; the check above
        // has dealt with them.
        if (((it->buttons >> button) & 1u) != 0 && padButtons_[button]) system.QueueValue(*padButtons_[button], 0.0f);
    }
    if (it->controller != nullptr) {
        SDL_GameControllerClose(it->controller);
        Log::Info("Game controller disconnected");
    }
    // Comes last, since the steps above read the pad through the iterator.
    pads_.erase(it);
}

int SdlInputDevices::OpenGamepads(const std::string& mappingFile) {
    // Read before anything is started: it decides both how the mappings are loaded and whether
    // this call must start the subsystem.
    const bool running = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    if (!mappingFile.empty()) {
        std::error_code error;
        // With the error_code overload, a path that cannot be examined does not throw but ends in
        // the same warning as a missing file.
        if (!std::filesystem::is_regular_file(mappingFile, error)) {
            Log::Warning("controller mapping file not found: " + mappingFile);
        } else if (running) {
            // SDL reads the hint only when its controller support starts.
            if (SDL_GameControllerAddMappingsFromFile(mappingFile.c_str()) < 0) {
                Log::Warning("cannot read controller mappings from " + mappingFile + ": " + SDL_GetError());
            }
        } else {
            // Has to be set before SDL_InitSubSystem below, which reads it. A subsystem already
            // running takes the file through the branch above instead.
            SDL_SetHint(SDL_HINT_GAMECONTROLLERCONFIG_FILE, mappingFile.c_str());
        }
    }
    if (!running) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("game controllers unavailable: ") + SDL_GetError());
            return 0;
        }
        // Noted only when this object started the subsystem, so that CloseAll does not quit one
        // started elsewhere.
        initialisedSubsystem_ = true;
    }
    // The difference leaves out pads that were open before, so a second call with no new pads
    // returns 0.
    const int before = openCount();
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
    return openCount() - before;
}

// Queues no releases, unlike RemoveDevice; InputSystem::Reset, which calls it, puts the controls
// to rest itself. A second call finds no pads and a cleared flag, and does nothing.
void SdlInputDevices::CloseAll() {
    for (Pad& pad : pads_) {
        if (pad.controller != nullptr) SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    // Controllers are closed before the subsystem they belong to is shut down.
    if (initialisedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        initialisedSubsystem_ = false;
    }
}

int SdlInputDevices::openCount() const {
    // Entries that PadFor made only for events have no handle and are not counted.
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& pad) { return pad.controller; }));
}

} // namespace quillmere::platform
