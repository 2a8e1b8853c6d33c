#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputMasterFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace quillmere::platform {
namespace {

struct Report {
    std::string action;
    InputActionPhase phase;
    glm::vec2 value;
};

/// The game's action set, enabled, with every phase of every action logged.
class InputActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::Instance().Reset();
        asset_ = std::make_unique<InputActionAsset>(fixtures::kInputMasterJson);
        for (const auto& action : player().actions()) {
            for (InputCallbackList* list : {&action->started, &action->performed, &action->canceled}) {
                *list += [this](const InputAction::CallbackContext& context) {
                    reports_.push_back({context.action().name(), context.phase(), context.ReadValue<glm::vec2>()});
                };
            }
        }
        asset_->Enable();
    }
    void TearDown() override {
        asset_.reset();
        InputSystem::Instance().Reset();
    }

    InputActionMap& player() { return *asset_->FindActionMap("Player"); }
    InputAction& action(const char* name) { return *player().FindAction(name); }

    /// Sets a control and runs one input update at real time `time`.
    void Set(const char* path, float value, double time = 0.0) {
        InputSystem::Instance().QueueValue(DeviceControl::Parse(path), value);
        InputSystem::Instance().Update(time);
    }
    void Set(const char* path, glm::vec2 value, double time = 0.0) {
        InputSystem::Instance().QueueValue(DeviceControl::Parse(path), value);
        InputSystem::Instance().Update(time);
    }

    /// Takes the reports of one action out of the log.
    std::vector<Report> Take(const std::string& name) {
        std::vector<Report> taken;
        std::vector<Report> kept;
        for (const Report& report : reports_) (report.action == name ? taken : kept).push_back(report);
        reports_ = std::move(kept);
        return taken;
    }
    std::vector<InputActionPhase> Phases(const std::string& name) {
        std::vector<InputActionPhase> phases;
        for (const Report& report : Take(name)) phases.push_back(report.phase);
        return phases;
    }

    std::unique_ptr<InputActionAsset> asset_;
    std::vector<Report> reports_;
};

using P = InputActionPhase;

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6f);
    EXPECT_NEAR(actual.y, expected.y, 1e-6f);
}

TEST_F(InputActionTest, KeysCombineIntoOneMovementVector) {
    Set("<Keyboard>/w", 1.0f);
    auto reports = Take("Movement");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].phase, P::Started);
    EXPECT_EQ(reports[1].phase, P::Performed);
    ExpectVec(reports[1].value, {0.0f, 1.0f});

    // A diagonal is no faster than a straight line.
    Set("<Keyboard>/d", 1.0f);
    reports = Take("Movement");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, P::Performed);
    EXPECT_NEAR(glm::length(reports[0].value), 1.0f, 1e-6f);
    EXPECT_GT(reports[0].value.x, 0.0f);
    EXPECT_GT(reports[0].value.y, 0.0f);

    Set("<Keyboard>/w", 0.0f);
    reports = Take("Movement");
    ASSERT_EQ(reports.size(), 1u);
    ExpectVec(reports[0].value, {1.0f, 0.0f});

    Set("<Keyboard>/d", 0.0f);
    reports = Take("Movement");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].phase, P::Canceled);
    ExpectVec(reports[0].value, {0.0f, 0.0f});
    EXPECT_EQ(action("Movement").phase(), P::Waiting);
}

TEST_F(InputActionTest, OppositeKeysCancelToZero) {
    Set("<Keyboard>/a", 1.0f);
    Take("Movement");
    Set("<Keyboard>/d", 1.0f);
    EXPECT_EQ(Phases("Movement"), std::vector<P>{P::Canceled});
    // Letting go of one key moves again the other way.
    Set("<Keyboard>/a", 0.0f);
    auto reports = Take("Movement");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].phase, P::Performed);
    ExpectVec(reports[1].value, {1.0f, 0.0f});
}

TEST_F(InputActionTest, StickTiltIsProportionalAndTheStrongestControlDrives) {
    Set("<Gamepad>/leftStick", glm::vec2(0.5f, 0.0f));
    auto reports = Take("Movement");
    ASSERT_FALSE(reports.empty());
    ExpectVec(reports.back().value, {0.5f, 0.0f});

    Set("<Joystick>/stick", glm::vec2(0.0f, -0.25f));  // weaker: no change
    EXPECT_TRUE(Take("Movement").empty());
    Set("<Keyboard>/w", 1.0f);  // full key press wins
    reports = Take("Movement");
    ASSERT_EQ(reports.size(), 1u);
    ExpectVec(reports[0].value, {0.0f, 1.0f});
    Set("<Keyboard>/w", 0.0f);  // back to the gamepad stick
    reports = Take("Movement");
    ASSERT_EQ(reports.size(), 1u);
    ExpectVec(reports[0].value, {0.5f, 0.0f});
}

TEST_F(InputActionTest, PlainButtonPerformsOnPressAndCancelsOnRelease) {
    Set("<Gamepad>/buttonSouth", 1.0f);
    EXPECT_EQ(Phases("Mirror"), (std::vector<P>{P::Started, P::Performed}));
    Set("<Keyboard>/space", 1.0f);  // a second control of a held action changes nothing
    EXPECT_TRUE(Phases("Mirror").empty());
    Set("<Gamepad>/buttonSouth", 0.0f);
    EXPECT_TRUE(Phases("Mirror").empty());
    Set("<Keyboard>/space", 0.0f);
    EXPECT_EQ(Phases("Mirror"), std::vector<P>{P::Canceled});
}

TEST_F(InputActionTest, AnalogPressNeedsThePressPoint) {
    // Mirror through the mouse button fed as an analog value.
    Set("<Mouse>/rightButton", 0.4f);
    EXPECT_TRUE(Phases("Mirror").empty());
    Set("<Mouse>/rightButton", 0.6f);
    EXPECT_EQ(Phases("Mirror"), (std::vector<P>{P::Started, P::Performed}));
    Set("<Mouse>/rightButton", 0.45f);  // still above the release point
    EXPECT_TRUE(Phases("Mirror").empty());
    Set("<Mouse>/rightButton", 0.1f);
    EXPECT_EQ(Phases("Mirror"), std::vector<P>{P::Canceled});
}

TEST_F(InputActionTest, TapPerformsOnlyOnAQuickRelease) {
    struct Case {
        double hold;
        bool tapped;
    };
    // The default tap time is 0.2 s of real time.
    const Case cases[] = {{0.05, true}, {0.2, true}, {0.35, false}, {3.0, false}};
    double start = 10.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        Set("<Keyboard>/tab", 1.0f, start);
        EXPECT_EQ(Phases("Inventory"), std::vector<P>{P::Started});
        if (!c.tapped) {
            // A long hold is given up the moment the tap time passes, before release.
            InputSystem::Instance().Update(start + 0.15);
            EXPECT_TRUE(Phases("Inventory").empty());
            InputSystem::Instance().Update(start + 0.3);
            EXPECT_EQ(Phases("Inventory"), std::vector<P>{P::Canceled});
        }
        Set("<Keyboard>/tab", 0.0f, start + c.hold);
        EXPECT_EQ(Phases("Inventory"), c.tapped ? std::vector<P>{P::Performed} : std::vector<P>{});
        EXPECT_EQ(action("Inventory").phase(), P::Waiting);
        start += 10.0;
    }
}

TEST_F(InputActionTest, TapTimesOutAtReleaseWithoutAnUpdateInBetween) {
    Set("<Gamepad>/buttonEast", 1.0f, 5.0);
    Take("Flashlight");
    Set("<Gamepad>/buttonEast", 0.0f, 5.5);
    EXPECT_EQ(Phases("Flashlight"), std::vector<P>{P::Canceled});
}

TEST_F(InputActionTest, DisablingAnActionInProgressCancelsIt) {
    Set("<Keyboard>/w", 1.0f);
    Set("<Gamepad>/buttonWest", 1.0f);
    reports_.clear();
    player().Disable();
    EXPECT_EQ(Phases("Movement"), std::vector<P>{P::Canceled});
    EXPECT_EQ(Phases("Interact"), std::vector<P>{P::Canceled});
    EXPECT_TRUE(reports_.empty());  // actions at rest are disabled without a word
    Set("<Keyboard>/e", 1.0f);
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(action("Interact").phase(), P::Disabled);
}

TEST_F(InputActionTest, DisablingEverythingFromACallbackIsSafe) {
    // The end of a run disables the whole set from inside a callback.
    action("Pause").performed += [this](const InputAction::CallbackContext&) { asset_->Disable(); };
    Set("<Keyboard>/w", 1.0f);
    reports_.clear();
    InputSystem::Instance().QueueValue(DeviceControl::Parse("<Keyboard>/escape"), 1.0f);
    InputSystem::Instance().QueueValue(DeviceControl::Parse("<Keyboard>/space"), 1.0f);
    InputSystem::Instance().Update(0.0);
    EXPECT_EQ(Phases("Movement"), std::vector<P>{P::Canceled});
    EXPECT_FALSE(asset_->enabled());
    EXPECT_TRUE(Phases("Mirror").empty());
}

TEST_F(InputActionTest, InitialStateCheckReportsAControlHeldAtEnable) {
    asset_->Disable();
    Set("<Keyboard>/s", 1.0f);
    Set("<Keyboard>/escape", 1.0f);
    reports_.clear();
    asset_->Enable();
    InputSystem::Instance().Update(0.0);
    auto reports = Take("Movement");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].phase, P::Performed);
    ExpectVec(reports[1].value, {0.0f, -1.0f});
    // Pause has no initial state check: the held key must be pressed again.
    Set("<Keyboard>/escape", 0.0f);
    EXPECT_TRUE(Phases("Pause").empty());
    Set("<Keyboard>/escape", 1.0f);
    EXPECT_EQ(Phases("Pause"), (std::vector<P>{P::Started, P::Performed}));
}

TEST_F(InputActionTest, PressAndReleaseWithinOneFrameStillCount) {
    // At a low frame rate a quick tap arrives as two events of one update, in order.
    InputSystem& system = InputSystem::Instance();
    system.QueueValue(DeviceControl::Parse("<Keyboard>/e"), 1.0f);
    system.QueueValue(DeviceControl::Parse("<Keyboard>/e"), 0.0f);
    system.QueueValue(DeviceControl::Parse("<Gamepad>/start"), 1.0f);
    system.QueueValue(DeviceControl::Parse("<Gamepad>/start"), 0.0f);
    system.Update(1.0);
    EXPECT_EQ(Phases("Interact"), (std::vector<P>{P::Started, P::Performed}));
    EXPECT_EQ(Phases("Pause"), (std::vector<P>{P::Started, P::Performed, P::Canceled}));
    EXPECT_EQ(system.ControlValue(DeviceControl::Parse("<Keyboard>/e")).x, 0.0f);
}

TEST_F(InputActionTest, InputRunsOnRealTimeAlone) {
    // No game clock is involved: a tap measured in real time while the game is paused.
    Set("<Keyboard>/e", 1.0f, 100.0);
    Set("<Keyboard>/e", 0.0f, 100.1);
    EXPECT_EQ(Phases("Interact"), (std::vector<P>{P::Started, P::Performed}));
}

} // namespace
} // namespace quillmere::platform
