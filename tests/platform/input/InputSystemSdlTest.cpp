/*
 * Checks how InputSystem turns SDL events into control values, a pointer position and the last
 * used device. The fixture fills in SDL_Event structs and hands them straight to HandleSdlEvent,
 * so these tests need no window and no real pad. Values stay in the InputSystem singleton until a
 * later event changes them, which is why some tests set an axis back to zero before the next
 * check. The last test goes through SDL itself and looks up a controller mapping loaded from a
 * file.
 */
#include "platform/Log.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputMasterFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>

namespace quillmere::platform {
namespace {

class InputSystemSdlTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Instance().Reset(); }
    void TearDown() override { InputSystem::Instance().Reset(); }

    static InputSystem& system() { return InputSystem::Instance(); }
    static glm::vec2 Value(const char* path) { return system().ControlValue(DeviceControl::Parse(path)); }

    // Fails for an event that the system does not take, so a window event has to go to
    // HandleSdlEvent directly. Events that are taken but change nothing, such as a key repeat or
    // the mouse made from a touch, may come through here.
    static void Send(const SDL_Event& event) {
        EXPECT_TRUE(system().HandleSdlEvent(event));
        system().Update(0.0);
    }
    // Sets the scancode but no keycode, so the controls are found by the position of the key and
    // not by the keyboard layout.
    static SDL_Event Key(SDL_Scancode scancode, bool down, bool repeat = false) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        return event;
    }
    // Shares its default pad id with PadButton, so that both kinds of event come from the same
    // pad. No controller with that id has been opened; the events must count all the same.
    static SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 7) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = pad;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        return event;
    }
    static SDL_Event PadButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 7) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.which = pad;
        event.cbutton.button = static_cast<Uint8>(button);
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    static SDL_Event MouseMotion(int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
};

TEST_F(InputSystemSdlTest, KeyboardAndMouseReachTheirControls) {
    Send(Key(SDL_SCANCODE_W, true));
    EXPECT_EQ(Value("<Keyboard>/w").x, 1.0f);
    Send(Key(SDL_SCANCODE_W, true, true));  // key repeat is no new event
    Send(Key(SDL_SCANCODE_W, false));
    EXPECT_EQ(Value("<Keyboard>/w").x, 0.0f);
    Send(Key(SDL_SCANCODE_TAB, true));
    Send(Key(SDL_SCANCODE_UP, true));
    EXPECT_EQ(Value("<Keyboard>/tab").x, 1.0f);
    EXPECT_EQ(Value("<Keyboard>/upArrow").x, 1.0f);

    Send(MouseMotion(640, 360));
    EXPECT_EQ(system().PointerPosition(), glm::vec2(640.0f, 360.0f));
    // Neither the pressed state nor a mouse id is filled in: the event type alone has to make this
    // a press.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    Send(click);
    EXPECT_EQ(Value("<Mouse>/rightButton").x, 1.0f);

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(system().HandleSdlEvent(other));
}

TEST_F(InputSystemSdlTest, SticksHaveARadialDeadzoneAndPointUp) {
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000));  // about 0.09: inside the deadzone
    EXPECT_EQ(Value("<Gamepad>/leftStick"), glm::vec2(0.0f));
    // SDL reports one axis at a time and the system combines it with the last value of the other.
    // An x left at 3000 would tilt the upward push that follows.
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 0));
    // SDL's y axis grows downwards while the control's grows upwards, so -32767 must come out as
    // +1.
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // SDL: pushed away from the player
    const glm::vec2 up = Value("<Gamepad>/leftStick");
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTY, 0));
    Send(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 16384));  // half tilt, rescaled past the deadzone
    // The tilt beyond the deadzone's inner edge, as a share of the way to its outer edge. Only x
    // is pushed, so the length of the stick vector equals x here.
    const float half = (16384.0f / 32767.0f - InputSystem::kStickDeadzoneMin) /
                       (InputSystem::kStickDeadzoneMax - InputSystem::kStickDeadzoneMin);
    EXPECT_NEAR(Value("<Gamepad>/rightStick").x, half, 1e-5f);
    Send(Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    EXPECT_EQ(Value("<Gamepad>/leftTrigger").x, 1.0f);

    struct Case {
        glm::vec2 raw;
        float length;
    };
    // The first raw value is about 0.112 long and gives zero. The third is 0.525 long and lands
    // halfway, at 0.5. The fourth is only 0.99 long but already counts as full tilt, and the last,
    // 1.41 long, is cut to 1.
    const Case cases[] = {{{0.1f, 0.05f}, 0.0f}, {{0.125f, 0.0f}, 0.0f}, {{0.0f, -0.525f}, 0.5f},
                          {{0.7f, 0.7f}, 1.0f},  {{1.0f, 1.0f}, 1.0f}};
    for (const Case& c : cases) {
        const glm::vec2 out = InputSystem::ApplyStickDeadzone(c.raw);
        EXPECT_NEAR(glm::length(out), c.length, 1e-5f) << c.raw.x << "," << c.raw.y;
        // A zero vector has no direction to compare. For the others, a dot product of 1 between
        // the unit vectors means that the direction survived, which a deadzone on each axis alone
        // would not ensure.
        if (c.length > 0.0f) {
            EXPECT_NEAR(glm::dot(glm::normalize(out), glm::normalize(c.raw)), 1.0f, 1e-5f);
        }
    }
}

TEST_F(InputSystemSdlTest, GamepadButtonsAndDpad) {
    Send(PadButton(SDL_CONTROLLER_BUTTON_Y, true));
    Send(PadButton(SDL_CONTROLLER_BUTTON_BACK, true));
    EXPECT_EQ(Value("<Gamepad>/buttonNorth").x, 1.0f);
    EXPECT_EQ(Value("<Gamepad>/select").x, 1.0f);
    Send(PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
    Send(PadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    // Two held buttons make one vector of length 1, not (-1, 1) with its length of 1.41, so a
    // diagonal is no stronger than a straight push.
    const glm::vec2 dpad = Value("<Gamepad>/dpad");
    EXPECT_NEAR(glm::length(dpad), 1.0f, 1e-6f);
    EXPECT_LT(dpad.x, 0.0f);
    EXPECT_GT(dpad.y, 0.0f);
}

TEST_F(InputSystemSdlTest, OnScreenControlsHideWhileAGamepadIsUsed) {
    EXPECT_EQ(system().lastUsedDevice(), DeviceKind::None);
    Send(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(system().gamepadInUse());
    // The A button is still down at this point: what counts is the latest use, not what is being
    // held.
    Send(MouseMotion(3, 4));
    EXPECT_FALSE(system().gamepadInUse());
    EXPECT_EQ(system().lastUsedDevice(), DeviceKind::Mouse);
    Send(PadButton(SDL_CONTROLLER_BUTTON_A, false));  // letting go is no use of the pad
    EXPECT_FALSE(system().gamepadInUse());
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000));
    EXPECT_TRUE(system().gamepadInUse());
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    Send(touch);
    EXPECT_EQ(system().lastUsedDevice(), DeviceKind::Touchscreen);
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 31000));
    Send(Key(SDL_SCANCODE_F1, true));  // a key bound to nothing still counts
    EXPECT_EQ(system().lastUsedDevice(), DeviceKind::Keyboard);
}

// SDL turns each touch into a mouse as well: that mouse neither presses
// nor moves anything, nor takes the last used device from the touch screen.
TEST_F(InputSystemSdlTest, TheMouseSdlMakesOfATouchIsNoMouse) {
    // Gives the pointer a known place first, so that a jump to 500,300 by the touch's mouse would
    // show.
    Send(MouseMotion(10, 20));
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    Send(touch);
    SDL_Event moved = MouseMotion(500, 300);
    // This id is what marks the event as made from a touch; otherwise it looks like any mouse
    // motion.
    moved.motion.which = SDL_TOUCH_MOUSEID;
    Send(moved);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.which = SDL_TOUCH_MOUSEID;
    Send(press);
    EXPECT_EQ(Value("<Mouse>/leftButton").x, 0.0f);
    EXPECT_EQ(system().PointerPosition(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(system().lastUsedDevice(), DeviceKind::Touchscreen);
}

TEST_F(InputSystemSdlTest, UnpluggedPadReleasesWhatItHeld) {
    InputActionAsset asset(fixtures::kInputMasterJson);
    asset.Enable();
    // No button-up event is sent in this test, so the one cancel expected at the end can only come
    // from the pad's removal.
    int mirrorCanceled = 0;
    asset.FindActionMap("Player")->FindAction("Mirror")->canceled +=
        [&](const InputAction::CallbackContext&) { ++mirrorCanceled; };
    Send(PadButton(SDL_CONTROLLER_BUTTON_A, true, 3));
    Send(Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767, 3));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removal SDL gives the instance id of the pad, the same id that button and axis events
    // carry, so it has to match the 3 used above.
    removed.cdevice.which = 3;
    Send(removed);
    EXPECT_EQ(Value("<Gamepad>/buttonSouth").x, 0.0f);
    EXPECT_EQ(Value("<Gamepad>/leftStick"), glm::vec2(0.0f));
    EXPECT_EQ(mirrorCanceled, 1);
}

TEST_F(InputSystemSdlTest, PlayersMappingFileReachesSdl) {
    // SDL counts how often a subsystem was started. With another user still holding it, the check
    // after Reset that controller support is off could not succeed.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "controller support started elsewhere";
    const auto path = std::filesystem::temp_directory_path() / "quillmere_test_controllers.txt";
    const char* guid = "03000000de2800000000000000000000";
    {
        // The block closes the file, and so writes out its buffer, before OpenGamepads reads it.
        std::ofstream file(path);
        file << guid << ",Quillmere Test Pad,a:b0,b:b1,x:b2,y:b3,leftx:a0,lefty:a1,platform:Linux,\n";
    }
    // Zero is a good result, as the test has to pass with no pad plugged in.
    EXPECT_GE(system().OpenGamepads(path.string()), 0);
    ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    // SDL finds a mapping by GUID alone, with no such device present. The string it returns
    // belongs to the caller and is released with SDL_free.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Quillmere Test Pad"), std::string::npos);
    SDL_free(mapping);
    system().Reset();  // closes controller support again
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    std::filesystem::remove(path);

    // Capture has to start before the call that logs. A missing mapping file is reported as a
    // warning and does not end the test with an error; the Reset in TearDown cleans up after this
    // second call.
    Log::StartCapture();
    system().OpenGamepads("/nonexistent/quillmere_pads.txt");
    EXPECT_TRUE(Log::Contains("controller mapping file not found", LogLevel::Warning));
    Log::StopCapture();
}

} // namespace
} // namespace quillmere::platform
