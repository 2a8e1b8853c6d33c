/*
 * Pins down when sequences, the platform's coroutines, run, resume and end, in frames of 0.02 s.
 * Sequencer's coroutines append to steps as they go, so a test starts one, advances the engine
 * with Frames and reads the order back. ActiveCount shows whether the engine still holds a
 * sequence after its object was deactivated or destroyed. Two small components start sequences
 * while an object is being switched off or on. The last test drives a Clock by itself, without an
 * engine.
 */
#include "EngineFixture.h"

namespace quillmere::testing {
namespace {

using platform::Component;
using platform::GameObject;
using platform::Sequence;
using platform::SequenceHandle;
using platform::Wait;

/// Runs scripted sequences and records the steps they reach.
class Sequencer : public Component {
public:
    std::vector<std::string> steps;
    SequenceHandle last;

    Sequence Blink(float seconds) {
        steps.push_back("begin");
        co_await Wait(seconds);
        steps.push_back("end");
    }
    Sequence Realtime(float seconds) {
        co_await platform::WaitRealtime(seconds);
        steps.push_back("real");
    }
    Sequence Nested() {
        steps.push_back("outer");
        co_await Blink(0.1f);
        steps.push_back("after");
    }
    // Switches off its own object while its body is still running, so the coroutine has to stay
    // alive up to the co_await; there it ends, and the last step is not reached.
    Sequence SelfDeactivate() {
        steps.push_back("before");
        gameObject().SetActive(false);
        co_await Wait(0.0f);
        steps.push_back("never");
    }
    // Waits a frame first, so the exception leaves a resumed sequence inside the engine's frame
    // and not the StartSequence call.
    Sequence Failing() {
        co_await platform::NextFrame();
        throw std::runtime_error("broken step");
    }
};

class SequenceTest : public EngineTest {
protected:
    Sequencer& Make() { return Create("seq").AddComponent<Sequencer>(); }
};

TEST_F(SequenceTest, RunsAtOnceUpToTheFirstWaitThenResumesAfterTheTime) {
    Sequencer& s = Make();
    s.StartSequence(s.Blink(0.1f));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
    Frames(4); // 0.08 s
    EXPECT_EQ(s.steps.size(), 1u);
    Frames(1); // 0.10 s
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(SequenceTest, ZeroWaitResumesOnTheNextFrame) {
    Sequencer& s = Make();
    s.StartSequence(s.Blink(0.0f));
    EXPECT_EQ(s.steps.size(), 1u);
    Frames(1);
    EXPECT_EQ(s.steps.size(), 2u);
}

TEST_F(SequenceTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Sequencer& s = Make();
    s.StartSequence(s.Blink(0.05f));
    s.StartSequence(s.Realtime(0.05f));
    platform::Time::SetTimeScale(0.0f);
    // Ten frames are 0.2 s of real time and no game time: Realtime is done after 0.05 s, while
    // Blink still has its full wait ahead.
    Frames(10);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "real"}));
    EXPECT_FLOAT_EQ(platform::Time::deltaTime(), 0.0f);
    platform::Time::SetTimeScale(1.0f);
    Frames(3);
    EXPECT_EQ(s.steps.back(), "end");
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsParent) {
    Sequencer& s = Make();
    s.StartSequence(s.Nested());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer", "begin"}));
    // 0.10 s ends the inner wait, and the parent goes on in the same frame.
    Frames(5);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer", "begin", "end", "after"}));
}

TEST_F(SequenceTest, HandleStopsOneSequence) {
    Sequencer& s = Make();
    SequenceHandle first = s.StartSequence(s.Blink(0.1f));
    s.StartSequence(s.Realtime(0.1f));
    s.StopSequence(first);
    Frames(10);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "real"}));
}

TEST_F(SequenceTest, DeactivationEndsSequencesForGood) {
    Sequencer& s = Make();
    s.StartSequence(s.Blink(0.1f));
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    // Twice the 0.1 s wait: turning the object on again must not bring the old sequence back.
    Frames(10);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(engine_.sequences().ActiveCount(), 0u);
}

TEST_F(SequenceTest, ASequenceMayDeactivateItsOwnObject) {
    Sequencer& s = Make();
    s.StartSequence(s.SelfDeactivate());
    Frames(3);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"before"}));
    EXPECT_EQ(engine_.sequences().ActiveCount(), 0u);
}

TEST_F(SequenceTest, StartingOnAnInactiveObjectIsRefused) {
    Sequencer& s = Make();
    s.gameObject().SetActive(false);
    // Calling Blink just creates the Sequence; its body starts in StartSequence. A refusal
    // therefore leaves steps empty and returns a handle that tests false.
    SequenceHandle h = s.StartSequence(s.Blink(0.1f));
    EXPECT_FALSE(h);
    EXPECT_TRUE(s.steps.empty());
    EXPECT_TRUE(platform::Log::Contains("inactive", platform::LogLevel::Error));
}

TEST_F(SequenceTest, DestroyEndsSequencesAtTheEndOfTheFrame) {
    Sequencer& s = Make();
    s.StartSequence(s.Blink(0.02f));
    engine_.Destroy(s.gameObject());
    Frames(3);
    EXPECT_EQ(engine_.sequences().ActiveCount(), 0u);
}

/// Starts a sequence on a neighbour of its object when it is disabled.
class NeighbourStarter : public Component {
public:
    Sequencer* neighbour = nullptr;

protected:
    void OnDisable() override {
        // Runs while the owner is being taken down, so ending the neighbour's sequences before
        // this call would miss the new one.
        if (neighbour) neighbour->StartSequence(neighbour->Blink(0.04f));
    }
};

TEST_F(SequenceTest, ASequenceStartedOnANeighbourWhileTheObjectIsDestroyedEndsWithIt) {
    Sequencer& s = Make();
    s.gameObject().AddComponent<NeighbourStarter>().neighbour = &s;
    Frames(1);
    engine_.Destroy(s.gameObject());
    Frames(1);
    EXPECT_EQ(engine_.sequences().ActiveCount(), 0u);
    Frames(5); // it would resume on a freed component
}

/// Turns its object back on from OnDisable once; OnEnable starts a tick.
class Bouncer : public Component {
public:
    bool bounce = false;
    int ticks = 0;

protected:
    void OnEnable() override { StartSequence(Tick()); }
    void OnDisable() override {
        if (!bounce) return;
        // Cleared before the object is turned on, so a later OnDisable, such as the one at
        // destruction, does not bounce again.
        bounce = false;
        gameObject().SetActive(true);
    }

private:
    Sequence Tick() {
        co_await Wait(0.02f);
        ++ticks;
    }
};

TEST_F(SequenceTest, AnObjectTurnedBackOnInOnDisableKeepsWhatOnEnableStarted) {
    Bouncer& b = Create("b").AddComponent<Bouncer>();
    Frames(2);
    ASSERT_EQ(b.ticks, 1);
    b.bounce = true;
    // Within this one call, OnDisable turns the object on and OnEnable starts the second Tick.
    // Ending the object's sequences after OnDisable returned would stop that Tick too and leave
    // ticks at 1.
    b.gameObject().SetActive(false);
    EXPECT_TRUE(b.gameObject().activeInHierarchy());
    Frames(2);
    EXPECT_EQ(b.ticks, 2);
}

TEST_F(SequenceTest, AFailingSequenceIsLoggedAndEnds) {
    Sequencer& s = Make();
    s.StartSequence(s.Failing());
    Frames(2);
    EXPECT_TRUE(platform::Log::Contains("broken step", platform::LogLevel::Error));
    EXPECT_EQ(engine_.sequences().ActiveCount(), 0u);
}

TEST_F(SequenceTest, InvokeAndInvokeRepeatingEndWithTheirObject) {
    Sequencer& s = Make();
    int once = 0, repeated = 0;
    s.Invoke("once", 0.05f, [&] { ++once; });
    s.InvokeRepeating("tick", 0.02f, 0.04f, [&] { ++repeated; });
    EXPECT_TRUE(s.IsInvoking("tick"));
    Frames(10); // 0.2 s: ticks at 0.02, 0.06, 0.10, 0.14, 0.18
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    s.CancelInvoke("tick");
    EXPECT_FALSE(s.IsInvoking("tick"));
    s.InvokeRepeating("tick", 0.0f, 0.02f, [&] { ++repeated; });
    s.gameObject().SetActive(false);
    Frames(5);
    EXPECT_EQ(repeated, 5);
}

TEST(ClockTest, FrameTimeIsCappedAndScaled) {
    platform::Clock clock;
    clock.SetMaxFrameTime(0.1);
    clock.BeginFrame(1.0);
    // The 1 s frame counts as 0.1 s of game time, which gives five fixed steps of 0.02 s; realtime
    // keeps the full second.
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.1f);
    EXPECT_DOUBLE_EQ(clock.realtime(), 1.0);
    EXPECT_EQ(clock.TakeFixedSteps(), 5);
    clock.SetTimeScale(0.0f);
    clock.BeginFrame(0.05);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_EQ(clock.TakeFixedSteps(), 0);
    clock.SetTimeScale(0.5f);
    // Four frames of 0.02 s at half speed add up to 0.04 s, two fixed steps. Time not yet taken
    // carries over from frame to frame.
    for (int i = 0; i < 4; ++i) clock.BeginFrame(0.02);
    EXPECT_EQ(clock.TakeFixedSteps(), 2);
}

} // namespace
} // namespace quillmere::testing
