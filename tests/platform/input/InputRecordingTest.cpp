/*
 * Checks the text format of recorded input in both directions. Values queued on the InputSystem
 * singleton pass through an InputRecorder into a string stream, and an InputReplayer parses that
 * text and feeds the events back by frame number. The first two tests make the whole round trip,
 * the second with the Game lines for seed, frame times and focus; later ones give the replayer
 * hand-written text to pin down clamping, skipped lines and error messages. The singleton is
 * shared, so the fixture resets it before and after each test.
 */
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "platform/input/InputSetupError.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputMasterFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace quillmere::platform {
namespace {

using ::testing::HasSubstr;

class InputRecordingTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Instance().Reset(); }
    void TearDown() override { InputSystem::Instance().Reset(); }
};

// Compares bytes rather than numbers, because == would take -0.0 for 0.0.
bool SameBits(glm::vec2 a, glm::vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(InputRecordingTest, RecordingReplaysTheSameEventsOnTheSameFrames) {
    InputSystem& system = InputSystem::Instance();
    auto stream = std::make_unique<std::ostringstream>();
    // The recorder takes over the stream, so this raw pointer is the only way back to the text. It
    // is good only while the stream lives.
    std::ostringstream* text = stream.get();
    system.SetRecorder(std::make_unique<InputRecorder>(std::move(stream)));

    const DeviceControl w = DeviceControl::Parse("<Keyboard>/w");
    const DeviceControl stick = DeviceControl::Parse("<Gamepad>/leftStick");
    const DeviceControl pointer = DeviceControl::Parse("<Mouse>/position");
    const DeviceControl trigger = DeviceControl::Parse("<Gamepad>/rightTrigger");
    // A queued value is recorded under the frame last begun. Frames without input leave no line,
    // so the text goes straight from 3 to 12 to 40.
    system.BeginFrame(3);
    system.QueueValue(pointer, glm::vec2(640.0f, 360.0f));
    system.BeginFrame(12);
    system.QueueValue(w, 1.0f);
    system.BeginFrame(40);
    system.QueueValue(stick, glm::vec2(0.5f, -0.25f));
    system.QueueValue(trigger, 0.1f);  // no short exact decimal: must still come back bit for bit
    system.QueueValue(w, 0.0f);
    system.recorder()->Flush();

    const std::string recorded = text->str();
    // HasSubstr wants these three lines as one unbroken run. The trigger's digits are not compared
    // here; its parsed value is checked below instead.
    EXPECT_THAT(recorded, HasSubstr("3 Mouse/position 640,360\n12 Keyboard/w 1\n40 Gamepad/leftStick 0.5,-0.25\n"));
    EXPECT_EQ(recorded.front(), '#');

    std::istringstream in(recorded);
    InputReplayer replayer(in, "run.rec");
    ASSERT_EQ(replayer.events().size(), 5u);
    // Events of one frame keep the order in which they were queued: pointer, w, stick, trigger, w,
    // so index 3 is the trigger. A control with a single number carries it in x and leaves y at 0.
    EXPECT_TRUE(SameBits(replayer.events()[3].value, glm::vec2(0.1f, 0.0f)));

    // Played back into the game's action set: the key moves the player on its frame.
    system.Reset();
    InputActionAsset asset(fixtures::kInputMasterJson);
    asset.Enable();
    std::vector<glm::vec2> moves;
    asset.FindActionMap("Player")->FindAction("Movement")->performed +=
        [&](const InputAction::CallbackContext& context) { moves.push_back(context.ReadValue<glm::vec2>()); };
    // FeedFrame feeds what has come due up to the given frame and returns how many events that
    // was: none by 2, the pointer by 11, the key at 12 and the last three by 1000.
    EXPECT_EQ(replayer.FeedFrame(2), 0u);
    EXPECT_EQ(replayer.FeedFrame(11), 1u);  // frame 3
    system.Update(0.0);
    EXPECT_TRUE(SameBits(system.PointerPosition(), glm::vec2(640.0f, 360.0f)));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(replayer.FeedFrame(12), 1u);
    system.Update(0.1);
    ASSERT_EQ(moves.size(), 1u);
    // Movement has two axes, so the single value 1 of the w key arrives as (0, 1).
    EXPECT_EQ(moves[0], glm::vec2(0.0f, 1.0f));
    EXPECT_FALSE(replayer.finished());
    EXPECT_EQ(replayer.FeedFrame(1000), 3u);  // a skipped frame loses nothing
    EXPECT_TRUE(replayer.finished());
}

// What a windowed run depends on besides input: its seed, its frame times and
// focus changes, recorded as Game lines and handed back apart from the events.
TEST_F(InputRecordingTest, SeedFrameTimesAndFocusComeBackFromARecording) {
    InputSystem& system = InputSystem::Instance();
    auto stream = std::make_unique<std::ostringstream>();
    std::ostringstream* text = stream.get();
    system.SetRecorder(std::make_unique<InputRecorder>(std::move(stream)));
    InputRecorder& recorder = *system.recorder();
    // Larger than 2147483647, so a seed that went through a signed 32-bit integer on its way would
    // not come back the same.
    recorder.RecordSeed(4000000000u);
    const double odd = 0.1 + 0.2; // no short decimal: must come back bit for bit
    recorder.RecordFrameTime(1, odd);
    // Zero is a valid frame time and must differ from a missing one: frame 2 gives 0.0 below,
    // frame 3 gives no value.
    recorder.RecordFrameTime(2, 0.0);
    system.BeginFrame(2);
    system.QueueValue(DeviceControl::Parse("<Keyboard>/w"), 1.0f);
    recorder.RecordFocus(5, false);
    recorder.RecordFocus(9, true);
    recorder.Flush();

    std::istringstream in(text->str());
    InputReplayer replayer(in, "window.rec");
    EXPECT_EQ(replayer.seed(), 4000000000u);
    ASSERT_TRUE(replayer.FrameTime(1).has_value());
    EXPECT_EQ(*replayer.FrameTime(1), odd);
    EXPECT_EQ(replayer.FrameTime(2), 0.0);
    EXPECT_FALSE(replayer.FrameTime(3).has_value());
    EXPECT_EQ(replayer.events().size(), 1u) << "Game lines are not input events";
    std::vector<bool> focus;
    // Focus changes come through this callback while frames are fed, so it is set first. By frame
    // 4 neither is due; the jump to 20 delivers those of frames 5 and 9 in order.
    replayer.onFocus = [&](bool focused) { focus.push_back(focused); };
    replayer.FeedFrame(4);
    EXPECT_TRUE(focus.empty());
    replayer.FeedFrame(20);
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));

    // Without a seed line the result is empty, not zero, as zero could be a seed itself.
    std::istringstream headless("# no Game lines\n3 Keyboard/w 1\n");
    EXPECT_FALSE(InputReplayer(headless, "headless.rec").seed().has_value());
}

TEST_F(InputRecordingTest, CommentsAndBlankLinesAreSkipped) {
    std::istringstream in("# made by hand\n\n   \n5 Keyboard/space 1   # press\n\t7 Joystick/stick -1,0\n");
    InputReplayer replayer(in, "hand.rec");
    ASSERT_EQ(replayer.events().size(), 2u);
    EXPECT_EQ(replayer.events()[0].frame, 5u);
    EXPECT_TRUE(replayer.events()[1].control == DeviceControl::Parse("<Joystick>/stick"));
    EXPECT_EQ(replayer.events()[1].value, glm::vec2(-1.0f, 0.0f));
}

TEST_F(InputRecordingTest, ValuesBeyondWhatADeviceReportsAreClamped) {
    // A stick is cut back to the unit circle along its own direction: -3,4 has length 5 and
    // becomes -0.6,0.8. For 1e38,1e38 the squares no longer fit a float, yet the result must still
    // be about 0.707 on both axes.
    std::istringstream in("1 Gamepad/leftStick 1e38,1e38\n2 Joystick/stick -3,4\n3 Gamepad/dpad 0.5,-0.5\n"
                          "4 Gamepad/leftTrigger 1e38\n5 Keyboard/w -7\n6 Mouse/position 1e38,-1e38\n");
    InputReplayer replayer(in, "wild.rec");
    ASSERT_EQ(replayer.events().size(), 6u);
    const auto& e = replayer.events();
    EXPECT_NEAR(e[0].value.x, 0.70710678f, 1e-6f);
    EXPECT_NEAR(e[0].value.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(e[1].value.x, -0.6f, 1e-6f);
    EXPECT_NEAR(e[1].value.y, 0.8f, 1e-6f);
    EXPECT_EQ(e[2].value, glm::vec2(0.5f, -0.5f)); // inside the circle: as recorded
    // Other controls are limited number by number: the trigger stops at 1, the key at -1, and each
    // pointer coordinate at 100000 either way.
    EXPECT_EQ(e[3].value, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(e[4].value, glm::vec2(-1.0f, 0.0f));
    EXPECT_EQ(e[5].value, glm::vec2(100000.0f, -100000.0f));
}

// Found by the replay fuzz target: 1.2,-0.2 clamped to 0.986394,-0.164399,
// which read back lay a rounding outside the circle and moved again.
TEST_F(InputRecordingTest, AClampedStickValueReadsBackUnchanged) {
    for (const char* value : {"1.2,-0.2", "1.5,-0.2", "1.5,-1.2", "3,4", "1e38,1e38", "-0.9,0.9"}) {
        std::istringstream in(std::string("1 Gamepad/leftStick ") + value + "\n");
        const glm::vec2 clamped = InputReplayer(in, "wild.rec").events().at(0).value;
        // A length even slightly above 1 would be clamped again on the next read, and the value
        // would change with every round trip.
        EXPECT_LE(std::hypot(clamped.x, clamped.y), 1.0f) << value;
        auto text = std::make_unique<std::ostringstream>();
        std::ostringstream* written = text.get();
        {
            // The recorder owns the stream behind written, so the text is read back before this
            // block ends and destroys both.
            InputRecorder recorder(std::move(text));
            recorder.Record(1, DeviceControl::Parse("Gamepad/leftStick"), clamped);
            recorder.Flush();
            std::istringstream back(written->str());
            EXPECT_EQ(InputReplayer(back, "written.rec").events().at(0).value, clamped) << value << " -> " << written->str();
        }
    }
}

TEST_F(InputRecordingTest, MalformedLineNamesFileAndLine) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"12 Keyboard/w", "expected \"frame device/control value\""},
        {"12 Keyboard/w 1 2", "expected \"frame device/control value\""},
        {"twelve Keyboard/w 1", "bad frame number"},
        {"-1 Keyboard/w 1", "bad frame number"},
        {"12 Keyboard/notakey 1", "unknown control \"Keyboard/notakey\""},
        {"12 Gamepad/leftStick 0.5", "expected a value \"x,y\""},
        {"12 Keyboard/w 1,0", "expected one number"},
        {"12 Keyboard/w nan", "expected one number"},
        {"9 Keyboard/w 1", "frame goes backwards"},
        {"12 Game/seed -3", "expected a whole number as seed"},
        {"12 Game/frameTime -0.5", "expected seconds as frame time"},
        {"12 Game/focus 2", "expected 0 or 1 as focus"},
        {"12 Game/weather 1", "unknown control \"Game/weather\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream in(std::string("# header\n10 Keyboard/w 0\n") + c.line + "\n11 Keyboard/w 1\n");
        try {
            InputReplayer replayer(in, "broken.rec");
            // The constructor parses the whole text, so getting here means that the bad line was
            // accepted.
            ADD_FAILURE() << "no error";
        } catch (const InputSetupError& error) {
            EXPECT_THAT(error.what(), HasSubstr("broken.rec:3: "));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
    EXPECT_THROW(InputReplayer("/nonexistent/quillmere.rec"), InputSetupError);
}

TEST_F(InputRecordingTest, ALongOrRawBadLineIsShownShortAndEscaped) {
    // The run of A is a string of its own because A is a hex digit: inside the same literal it
    // would become part of the \x07 escape.
    std::istringstream in("5 Keyboard/w \x1b[2J\x1b]0;owned\x07" + std::string(2'000'000, 'A') + "\n");
    try {
        InputReplayer replayer(in, "huge.rec");
        ADD_FAILURE() << "no error";
    } catch (const InputSetupError& error) {
        const std::string what = error.what();
        // The line has over two million bytes; the message shows its start and then how many bytes
        // were left out.
        EXPECT_LT(what.size(), 300u) << what;
        EXPECT_EQ(what.find('\x1b'), std::string::npos) << what;
        EXPECT_EQ(what.find('\x07'), std::string::npos) << what;
        EXPECT_THAT(what, HasSubstr("huge.rec:1: "));
        // The doubled backslashes stand for visible characters: a control byte has to appear as
        // \x1b in text, not as the byte itself.
        EXPECT_THAT(what, HasSubstr("5 Keyboard/w \\x1b[2J\\x1b]0;owned\\x07AAA"));
        EXPECT_THAT(what, HasSubstr("more bytes)"));
    }
}

} // namespace
} // namespace quillmere::platform
