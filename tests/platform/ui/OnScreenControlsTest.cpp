/*
 * Drives the on-screen stick and button with simulated fingers and checks what reaches the input
 * system. Pointer events go in through the UI, the widgets turn them into values of virtual
 * controls, and those can be read back after InputSystem::Update. The tests also cover which
 * finger owns a widget and how gamepad use hides the controls until the next touch.
 */
#include "UiFixture.h"

#include "platform/input/DeviceControl.h"
#include "platform/ui/OnScreenButton.h"
#include "platform/ui/OnScreenStick.h"

namespace quillmere::testing {
namespace {

using platform::DeviceControl;
using platform::GameObject;
using platform::InputSystem;
using platform::OnScreenButton;
using platform::OnScreenStick;
using platform::UiRect;

// The stick is 120 across, so its range is 60 from the centre: a finger 30 to the right gives 30 /
// 60 = 0.5.
class OnScreenControlsTest : public UiTest {
protected:
    OnScreenControlsTest() {
        stick_ = &Widget<OnScreenStick>("Stick", {100, 500}, {120, 120});
        // The stick moves this child along with the finger; the tests look it up by its name to
        // check where it stands.
        GameObject& knob = Create("Knob", &stick_->gameObject());
        knob.AddComponent<UiRect>().sizeDelta = {50, 50};
        knob.AddComponent<platform::Image>();
        center_ = Center(stick_->gameObject());
    }
    // A widget's new value is queued input, so the update has to come before the read or the old
    // value would be returned. No time needs to pass for it.
    glm::vec2 StickInput() {
        InputSystem::Instance().Update(0.0);
        return InputSystem::Instance().ControlValue(DeviceControl::Parse("<Joystick>/stick"));
    }
    // The update delivers the press to the input system, and the frame after it lets the on-screen
    // controls notice that a gamepad is in use.
    void UseGamepad() {
        InputSystem::Instance().QueueValue(DeviceControl::Parse("<Gamepad>/buttonSouth"), 1.0f);
        InputSystem::Instance().Update(0.0);
        Frames(1);
    }
    OnScreenStick* stick_ = nullptr;
    glm::vec2 center_{0.0f};
};

TEST_F(OnScreenControlsTest, StickFollowsTheFingerWithinItsRange) {
    EXPECT_EQ(OnScreenStick::ValueAt(center_ + glm::vec2(30, 0), center_, 60), glm::vec2(0.5f, 0.0f));
    ui().PointerDown(center_ + glm::vec2(30, 0), 0);
    EXPECT_EQ(StickInput(), glm::vec2(0.5f, 0.0f));
    // Dragging far up is clamped to the rim; up on screen is +y for the input.
    ui().PointerMove(center_ + glm::vec2(0, -200), 0);
    // The drag of 200 is cut to 60, so the value is 60 / 60 = 1 and the knob stops 60 above the
    // centre. Screen y grows downwards, hence the opposite sign.
    EXPECT_EQ(stick_->value(), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(StickInput(), glm::vec2(0.0f, 1.0f));
    const glm::vec2 knob = Center(*stick_->gameObject().FindChild("Knob"));
    EXPECT_FLOAT_EQ(knob.y, center_.y - 60);
    // A second finger elsewhere does not take the stick.
    ui().PointerDown({1000, 100}, 1);
    // Lifting the second finger must not release the stick either: it follows the pointer id that
    // pressed it, here 0.
    ui().PointerUp({1000, 100}, 1);
    EXPECT_EQ(stick_->value(), glm::vec2(0.0f, 1.0f));
    // Letting go returns both the value and the knob to the centre.
    ui().PointerUp(center_ + glm::vec2(0, -200), 0);
    EXPECT_EQ(StickInput(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(Center(*stick_->gameObject().FindChild("Knob")), center_);
}

// Finger 0 stays down while the gamepad takes over, so the stick is hidden in the middle of a
// drag. It must then report zero at once, or the player would keep moving left with no visible
// control to release.
TEST_F(OnScreenControlsTest, ControlsAreFaintAndHideWhileAGamepadIsUsed) {
    auto* base = stick_->gameObject().GetComponent<platform::Image>();
    EXPECT_FLOAT_EQ(base->DrawColor().a, 0.35f);
    ui().PointerDown(center_ + glm::vec2(-60, 0), 0);
    EXPECT_EQ(StickInput(), glm::vec2(-1.0f, 0.0f));
    UseGamepad();
    EXPECT_TRUE(stick_->hidden());
    EXPECT_FLOAT_EQ(base->DrawColor().a, 0.0f);
    EXPECT_EQ(StickInput(), glm::vec2(0.0f, 0.0f)); // let go when hidden
    Frames(1);
    EXPECT_TRUE(stick_->hidden()); // letting go is not touch use
    ui().PointerUp(center_, 0);
    EXPECT_EQ(ui().Raycast(center_), nullptr);
    // The next touch brings them back (that touch itself lands on nothing).
    ui().PointerDown(center_, 0);
    // The touch is over before the frame runs, and the controls must still come back: a short tap
    // is enough.
    ui().PointerUp(center_, 0);
    Frames(1);
    EXPECT_FALSE(stick_->hidden());
    EXPECT_NE(ui().Raycast(center_), nullptr);
}

// The finger lands in the middle of the button and leaves by x 900, well outside its 1100 to 1200.
// The virtual control reads 1 until the lift and 0 after it, and the handler runs once for the
// whole gesture.
TEST_F(OnScreenControlsTest, ButtonHoldsItsVirtualControlAndRunsItsHandlers) {
    OnScreenButton& interact = Widget<OnScreenButton>("Interact", {1100, 500}, {100, 100});
    interact.control = platform::ControlPath("<OnScreen>/button3");
    int presses = 0;
    interact.onPressed.push_back([&] { ++presses; });
    const DeviceControl button3 = DeviceControl::Parse("<OnScreen>/button3");
    ui().PointerDown({1150, 550}, 2);
    InputSystem::Instance().Update(0.0);
    EXPECT_FLOAT_EQ(InputSystem::Instance().ControlValue(button3).x, 1.0f);
    EXPECT_TRUE(interact.held());
    ui().PointerMove({900, 550}, 2); // sliding off keeps it held until the finger lifts
    ui().PointerUp({900, 550}, 2);
    InputSystem::Instance().Update(0.0);
    EXPECT_FLOAT_EQ(InputSystem::Instance().ControlValue(button3).x, 0.0f);
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace quillmere::testing
