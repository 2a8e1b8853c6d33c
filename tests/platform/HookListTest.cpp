#include "EngineFixture.h"

namespace quillmere::testing {
namespace {

using platform::Component;
using platform::GameObject;

/// Logs its updates; may run an action from its Update.
class Walker : public Component {
public:
    CallLog* log = nullptr;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        log->Add(gameObject().name() + ":Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { log->Add(gameObject().name() + ":LateUpdate"); }
};

/// Only starts: nothing to do in a frame.
class StartsOnly : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

class HookListTest : public EngineTest {
protected:
    Walker& MakeWalker(const std::string& name, GameObject* parent = nullptr) {
        Walker& w = Create(name, parent).AddComponent<Walker>();
        w.log = &log_;
        return w;
    }
    CallLog log_;
};

// Enabling and disabling during a walk: what comes later in registration
// order is seen at once, what comes earlier waits for the next frame.
TEST_F(HookListTest, AWalkSeesChangesBehindItAndNotBeforeIt) {
    Walker& a = MakeWalker("a");
    Walker& b = MakeWalker("b");
    MakeWalker("c");
    Walker& d = MakeWalker("d");
    Walker& e = MakeWalker("e");
    Frames(1);
    a.SetEnabled(false);
    d.SetEnabled(false);
    b.onUpdate = [&] {
        a.SetEnabled(true);  // before b: next frame
        d.SetEnabled(true);  // after b: this frame
        e.SetEnabled(false); // after b: skipped this frame
    };
    log_.calls.clear();
    Frames(1);
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"b:Update", "c:Update", "d:Update", "a:LateUpdate", "b:LateUpdate",
                                                    "c:LateUpdate", "d:LateUpdate"}));
    b.onUpdate = nullptr;
    e.SetEnabled(true);
    log_.calls.clear();
    Frames(1);
    EXPECT_EQ(log_.calls.size(), 10u);
    EXPECT_EQ(log_.calls.front(), "a:Update");
    EXPECT_EQ(log_.calls[4], "e:Update");
}

// A switched-off room's components are in no list: the frame costs what is
// active, and a room switched back on takes its place in order again.
TEST_F(HookListTest, SwitchedOffObjectsCostNothingAndComeBackInOrder) {
    Walker& first = MakeWalker("first");
    GameObject& room = Create("Room");
    for (int i = 0; i < 50; ++i) MakeWalker("w" + std::to_string(i), &room);
    Walker& last = MakeWalker("last");
    Frames(1);
    EXPECT_EQ(engine_.hookCounts().updates, 52u);
    room.SetActive(false);
    EXPECT_EQ(engine_.hookCounts().updates, 2u);
    EXPECT_EQ(engine_.hookCounts().lateUpdates, 2u);
    log_.calls.clear();
    Frames(3);
    EXPECT_EQ(log_.Count("w0:Update"), 0);
    room.SetActive(true);
    log_.calls.clear();
    Frames(1);
    ASSERT_EQ(log_.calls.size(), 104u);
    EXPECT_EQ(log_.calls[0], "first:Update");
    EXPECT_EQ(log_.calls[1], "w0:Update");
    EXPECT_EQ(log_.calls[51], "last:Update");
    // Destroyed ones leave for good.
    engine_.Destroy(room);
    Frames(1);
    EXPECT_EQ(engine_.hookCounts().updates, 2u);
    (void)first;
    (void)last;
}

// A component without a frame hook of its own is walked once at most, and
// a component waiting to start leaves the start list when it starts.
TEST_F(HookListTest, ComponentsWithoutAFrameHookLeaveItsList) {
    std::vector<StartsOnly*> made;
    for (int i = 0; i < 10; ++i) made.push_back(&Create("s" + std::to_string(i)).AddComponent<StartsOnly>());
    EXPECT_EQ(engine_.hookCounts().starts, 10u);
    Frames(2);
    const auto counts = engine_.hookCounts();
    EXPECT_EQ(counts.starts, 0u);
    EXPECT_EQ(counts.updates, 0u);
    EXPECT_EQ(counts.fixedUpdates, 0u);
    EXPECT_EQ(counts.lateUpdates, 0u);
    for (StartsOnly* s : made) EXPECT_EQ(s->starts, 1);
    // Off and on again: still nothing to walk, and no second start.
    made[0]->SetEnabled(false);
    made[0]->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(engine_.hookCounts().updates, 0u);
    EXPECT_EQ(made[0]->starts, 1);
}

} // namespace
} // namespace quillmere::testing
