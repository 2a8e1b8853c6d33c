// The Persecutor on the shipped run scene: the pursuer, the bind with its
// hands, the salt circle, the jump scare's slices and the way back to the start.
#include "MonsterRunFixture.h"

#include "entities/PersecutorBullet.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "world/Room.h"

namespace quillmere::testing {
namespace {

// Tests start a bind directly with the director's Persecutor(), or spawn the pursuer and let its
// touch start one. The helpers read the outcome from the live scene.
class PersecutorTest : public MonsterRunTest {
protected:
    // Searches the roots afresh on each call, so null means the pursuer is gone. A root already
    // marked destroyed counts as gone even while it is still listed.
    platform::GameObject* FindPursuer() {
        for (const auto& root : run().engine().activeScene().roots()) {
            if (!root->destroyed() && root->GetComponent<PersecutorBullet>()) return root.get();
        }
        return nullptr;
    }
    // The first active hand, or null when none shows. Tests that click it check first that
    // HandsShown() is 1.
    platform::GameObject* ShownHand() {
        for (const platform::ObjectRef& hand : director().hands) {
            if (hand && hand->activeSelf()) return hand.get();
        }
        return nullptr;
    }
    int HandsShown() {
        int n = 0;
        for (const platform::ObjectRef& hand : director().hands) n += hand && hand->activeSelf() ? 1 : 0;
        return n;
    }
    bool BindingShown() { return player().persecutorBindingEffect->activeSelf(); }
    // An active door object stands for an open door, and one inactive door makes the room closed.
    // A room without doors gives false, so an expected open room cannot pass on an empty list.
    bool DoorsOpen() {
        const Room& room = run().CurrentRoom();
        if (room.doors.empty()) return false;
        for (const platform::ObjectRef& door : room.doors) {
            if (door && !door->activeSelf()) return false;
        }
        return true;
    }
};

// With three allowed taps, clicks one to three keep the bind and raise currentTaps to 1, 2 and 3,
// and the fourth frees. With none allowed the loop is skipped and the first click frees. Start()
// builds a new run for each case.
TEST_F(PersecutorTest, TheTapAfterTheAllowedOnesFreesThePlayerAndNoScareFollows) {
    for (const int taps : {3, 0}) {
        SCOPED_TRACE("allowed taps " + std::to_string(taps));
        Start();
        director().persecutorHandTaps = taps;
        const std::int32_t room = player().currentRoom;
        director().Persecutor();
        run().Wait(1);
        ASSERT_TRUE(director().hunting);
        EXPECT_TRUE(player().freeze);
        EXPECT_TRUE(BindingShown());
        EXPECT_TRUE(TintShown());
        EXPECT_EQ(EffectState("Tentacle"), "rise");
        for (int tap = 1; tap <= taps; ++tap) {
            ASSERT_EQ(HandsShown(), 1);
            run().Click(*ShownHand());
            EXPECT_TRUE(director().hunting) << "tap " << tap;
            EXPECT_EQ(director().currentTaps, tap);
        }
        ASSERT_EQ(HandsShown(), 1);
        run().Click(*ShownHand());
        EXPECT_FALSE(director().hunting);
        EXPECT_FALSE(player().freeze);
        EXPECT_FALSE(BindingShown()); // hidden at once on breaking free
        EXPECT_EQ(HandsShown(), 0);
        const int insane = player().insane;
        // One second past the end of an unbroken bind, so a scare still pending would show by now.
        Seconds(director().persecutorJumpscareTime + 1.0);
        EXPECT_FALSE(TintShown());
        EXPECT_EQ(player().insane, insane);
        EXPECT_EQ(player().currentRoom, room);
        EXPECT_NE(EffectState("Watching"), "on");
    }
}

// Keeps the shipped tap allowance and needs it to be three: a hand must still show for the fourth
// press, and that press must free the player.
TEST_F(PersecutorTest, KeysAndTheGamepadTapTheHandThatShows) {
    Start();
    director().Persecutor();
    for (int tap = 0; tap < 4; ++tap) {
        platform::GameObject* hand = ShownHand();
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(platform::UiEventSystem::Instance().focused(), hand->GetComponent<platform::Button>());
        if (tap % 2 == 0) run().Tap("space");
        else run().Button("Gamepad/buttonSouth");
    }
    EXPECT_FALSE(director().hunting);
    EXPECT_FALSE(player().mirrorActive); // the presses tapped hands, not the mirror
}

TEST_F(PersecutorTest, ThePursuerClosesTheDoorsHomesInAndBindsOnTouch) {
    Start();
    director().SpawnPersecutorBullet();
    run().Wait(2);
    platform::GameObject* pursuer = FindPursuer();
    ASSERT_NE(pursuer, nullptr);
    Room& room = run().CurrentRoom();
    EXPECT_NEAR(pursuer->transform().position().x, room.roomPivot->transform().position().x, 0.01f);
    EXPECT_FALSE(DoorsOpen());
    // hunting rises at the touch, not at the spawn. The same touch removes the pursuer and reopens
    // the doors.
    ASSERT_TRUE(run().WaitUntil([&] { return director().hunting; }, 600));
    EXPECT_EQ(FindPursuer(), nullptr);
    EXPECT_TRUE(DoorsOpen());
    EXPECT_TRUE(player().freeze);
}

TEST_F(PersecutorTest, TheRaisedMirrorRepelsThePursuerAndNoBindStarts) {
    Start();
    director().SpawnPersecutorBullet();
    run().Wait(2);
    platform::GameObject* pursuer = FindPursuer();
    ASSERT_NE(pursuer, nullptr);
    // Raised as it comes within reach after its delay (the mirror stays up 1.2 s).
    auto near = [&] {
        // Also true when the pursuer is already gone, so the wait ends at once and the check on
        // hunting below catches a touch that came too early.
        platform::GameObject* p = FindPursuer();
        return !p || (p->GetComponent<PersecutorBullet>()->canTouch &&
                      glm::distance(glm::vec2(p->transform().position()), run().PlayerAt()) < 1.5f);
    };
    ASSERT_TRUE(run().WaitUntil(near, 600));
    ASSERT_FALSE(director().hunting);
    player().StartMirror();
    ASSERT_TRUE(run().WaitUntil([&] { return FindPursuer() == nullptr; }, 120));
    EXPECT_TRUE(DoorsOpen());
    Seconds(1.5); // the mirror is down again: nothing holds the player
    EXPECT_FALSE(director().hunting);
    EXPECT_FALSE(player().freeze);
    EXPECT_EQ(HandsShown(), 0);
}

TEST_F(PersecutorTest, ThePursuerVanishesAfterItsTimeAndOpensTheDoors) {
    Start();
    ASSERT_TRUE(run().WalkToRoomPoint({3.0f, -1.5f}, 0.3f)); // well away from the middle
    director().SpawnPersecutorBullet();
    run().Wait(2);
    PersecutorBullet* bullet = FindPursuer()->GetComponent<PersecutorBullet>();
    bullet->force = 0.0f; // it never reaches the player
    // The pursuer lives for its delay plus timeToDestroy. It is looked for about 0.2 s before that
    // moment and about 0.2 s after it.
    Seconds(bullet->delay + bullet->timeToDestroy - 0.2);
    ASSERT_NE(FindPursuer(), nullptr);
    EXPECT_FALSE(DoorsOpen());
    Seconds(0.4);
    EXPECT_EQ(FindPursuer(), nullptr);
    EXPECT_TRUE(DoorsOpen());
    EXPECT_FALSE(director().hunting);
}

TEST_F(PersecutorTest, ABindEndedInASaltCircleOnlyUnfreezes) {
    Start();
    const std::int32_t room = player().currentRoom;
    director().Persecutor();
    // Set after the bind has begun: being protected when the time runs out is enough to be spared.
    player().IsProtected = true;
    Seconds(director().persecutorJumpscareTime + 0.1);
    EXPECT_FALSE(director().hunting);
    EXPECT_FALSE(player().freeze);
    EXPECT_EQ(HandsShown(), 0);
    EXPECT_FALSE(BindingShown());
    Seconds(director().persecutorJumpscareTime + 0.5);
    EXPECT_EQ(player().insane, 0);
    EXPECT_EQ(player().currentRoom, room);
}

TEST_F(PersecutorTest, TheScareComesInWholeSecondSlicesAndThrowsThePlayerBackToTheStart) {
    Start();
    // Leaves the start room first, otherwise a throw back to it could not be noticed.
    ASSERT_TRUE(run().PassDoor("up"));
    const std::int32_t start = run().map().centerRoomIndex;
    ASSERT_NE(player().currentRoom, start);
    // 2.5 s holds two whole seconds, so 400 insanity comes as two slices of 200, the first as the
    // bind ends and the second one second later.
    director().persecutorJumpscareTime = 2.5f;
    director().persecutorInsane = 400;
    director().currentTime = 1.0e9f;
    player().Hide(); // hiding does not shelter from a bind already on
    director().Persecutor();
    ASSERT_TRUE(run().WaitUntil([&] { return !director().hunting; }, 400));
    run().Wait(1);
    EXPECT_EQ(player().insane, 200); // the first of two slices, at once
    EXPECT_EQ(EffectState("Overlay"), "on");
    EXPECT_EQ(EffectState("Watching"), "on");
    Seconds(1.0);
    EXPECT_EQ(player().insane, 400);
    EXPECT_EQ(player().deathTo, DeathType::Persecutor);
    Seconds(1.5);
    EXPECT_EQ(player().insane, 400); // 2.5 s make two slices, no third
    EXPECT_FALSE(player().IsHiding);
    EXPECT_FALSE(player().freeze);
    EXPECT_EQ(player().currentRoom, start);
    EXPECT_FALSE(BindingShown());
    EXPECT_EQ(EffectState("Transition"), "black");
    EXPECT_FALSE(TintShown()); // leaving the hiding place stopped Michael too
    Seconds(1.0);
    EXPECT_NE(EffectState("Watching"), "on");
}

TEST_F(PersecutorTest, ARunEndingDuringABindLeavesNoHandOverTheEndScreen) {
    Start();
    director().Persecutor();
    run().Wait(1);
    // Ends the run in the middle of the bind, from another cause. The hands are checked before
    // another frame runs, so the ending itself must hide them.
    player().AddInsane(player().maxInsane, DeathType::Darkness);
    ASSERT_TRUE(player().runEnded());
    EXPECT_EQ(HandsShown(), 0);
    // Runs past the bind's time, when a bind still counting down could replace the recorded cause
    // of death.
    Seconds(director().persecutorJumpscareTime + 1.0);
    EXPECT_EQ(player().deathTo, DeathType::Darkness); // no scare after the end
}

} // namespace
} // namespace quillmere::testing
