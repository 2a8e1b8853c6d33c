/*
 * Checks raising the mirror, hiding and speaking on a Player built by the shared fixture, partly
 * through key input and partly by calling the player directly. Hide is a toggle, so tests call it
 * in pairs to enter and leave. Time moves through Frames at 0.02 s a frame, and the frame counts
 * are chosen to land just past a duration set in the fixture. The second fixture adds the screen
 * effects and a director, so that what the player sets off elsewhere can be read there.
 */
#include "PlayerFixture.h"

#include "platform/ScriptedRandomSource.h"
#include "platform/anim/Animator.h"
#include "shell/VisualEffects.h"

namespace quillmere::testing {
namespace {

// Adds nothing to the base fixture, so these tests also show that mirror, hiding and speech work
// with no director and no screen effects in the scene.
class MirrorHideSpeechTest : public PlayerTest {};

/// With the screen effects and a director present: what the mirror and
/// hiding set off outside the player.
class MirrorHideEffectsTest : public PlayerTest {
protected:
    // The vignette starts inactive, so finding it active later can only come from hiding. The
    // director is present but disabled: Entities::Instance() has to return it, because the tests
    // dereference the result without a check.
    MirrorHideEffectsTest() {
        platform::GameObject& overlays = Create("Overlays");
        vignette = &Create("Vignette", &overlays);
        vignette->SetActive(false);
        ring = &Create("MirrorCircle", &overlays).AddComponent<platform::Animator>();
        VisualEffects& effects = overlays.AddComponent<VisualEffects>();
        effects.lockVignette.Set(vignette);
        effects.mirrorCooldownAnimator.Set(ring);
        DisabledDirector();
        platform::Log::StartCapture();
    }

    platform::GameObject* vignette = nullptr;
    platform::Animator* ring = nullptr;
};

TEST_F(MirrorHideEffectsTest, TheMirrorBreaksTheMimicsHoldAndTheRingRunsAtTheCooldownsPace) {
    Entities& director = *Entities::Instance();
    director.mimicBind = true; // the Mimic holds the player
    director.hunting = true;
    player->StartMirror();
    EXPECT_FALSE(director.mimicBind);
    EXPECT_FALSE(director.hunting);
    EXPECT_FLOAT_EQ(ring->speed, 1.0f) << "the ring waits for the mirror to go down";
    // 52 frames are 1.04 s, just past the fixture's mirrorDuration of 1 s, so the mirror is down
    // and the cooldown has begun.
    Frames(52);
    EXPECT_FALSE(player->mirrorActive);
    EXPECT_FLOAT_EQ(ring->speed, 0.25f); // 1 / a cooldown of 4 s
    EXPECT_TRUE(ring->gameObject().activeSelf());
}

TEST_F(MirrorHideEffectsTest, HidingShowsTheVignetteAndRunsMichaelExceptInTheTutorial) {
    // Both passes share one player, so the second Hide call of a pass must bring everything back
    // to the visible state the next pass starts from.
    for (bool tutorial : {false, true}) {
        platform::Log::StartCapture();
        player->tutorial = tutorial;
        Entities& director = *Entities::Instance();
        player->Hide();
        EXPECT_TRUE(vignette->activeSelf());
        EXPECT_EQ(director.IsRunning(director.currentMichel), !tutorial) << tutorial;
        player->Hide();
        EXPECT_FALSE(vignette->activeSelf());
        EXPECT_FALSE(director.IsRunning(director.currentMichel)) << tutorial;
    }
}

TEST_F(MirrorHideSpeechTest, MirrorIsUpThenCoolsDownThenReady) {
    Input("Keyboard/space", 1.0f);
    EXPECT_TRUE(player->mirrorActive);
    EXPECT_TRUE(player->freeze);
    EXPECT_FALSE(player->canMirror);
    // The key has to go up before it can count as pressed again below.
    Input("Keyboard/space", 0.0f);
    Frames(52); // 1.04 s: the mirror is down, the cooldown runs
    EXPECT_FALSE(player->mirrorActive);
    EXPECT_FALSE(player->freeze);
    Input("Keyboard/space", 1.0f);
    EXPECT_FALSE(player->mirrorActive) << "pressing during the cooldown does nothing";
    Input("Keyboard/space", 0.0f);
    // 52 + 200 frames are 5.04 s, just past the 1 s of mirror and the 4 s of cooldown that follow
    // it.
    Frames(200); // 4 s more
    EXPECT_TRUE(player->canMirror);
    player->StartMirror();
    EXPECT_TRUE(player->mirrorActive);
}

TEST_F(MirrorHideSpeechTest, NoMirrorWhileHidingAndAMirrorEndingInHidingKeepsThePlayerHidden) {
    player->Hide();
    player->StartMirror();
    EXPECT_FALSE(player->mirrorActive);
    // Leaves the hiding place, so the second half starts with a visible player who can raise the
    // mirror.
    player->Hide();

    player->StartMirror();
    player->Hide();
    // 60 frames are 1.2 s, so the 1 s mirror ends while the player hides. Mirror and hiding both
    // hold the freeze, and the end of the mirror must not release it for hiding.
    Frames(60);
    EXPECT_FALSE(player->mirrorActive);
    EXPECT_TRUE(player->freeze);
    EXPECT_TRUE(player->IsHiding);
    EXPECT_FALSE(body->activeSelf());
}

TEST_F(MirrorHideSpeechTest, HidingTogglesFreezeAndBody) {
    player->Hide();
    EXPECT_TRUE(player->IsHiding);
    EXPECT_TRUE(player->freeze);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(player->IsAnyProtectOn());
    player->Hide();
    EXPECT_FALSE(player->IsHiding);
    EXPECT_FALSE(player->freeze);
    EXPECT_TRUE(body->activeSelf());
}

TEST_F(MirrorHideSpeechTest, InteractWithNothingInReachLeavesTheHidingPlace) {
    player->Hide();
    Input("Keyboard/e", 1.0f);
    Input("Keyboard/e", 0.0f); // a tap
    EXPECT_FALSE(player->IsHiding);
}

TEST_F(MirrorHideSpeechTest, ASecondLineWithinTwoSecondsIsDroppedAndTheFirstClearedOnTime) {
    player->Speak({"Hello... ??"});
    EXPECT_EQ(speak->text, "Hello... ??");
    EXPECT_TRUE(player->currentlySpeaking);
    // 50 frames are 1 s, halfway through the two seconds the first line stays up.
    Frames(50);
    player->Speak({"I feel watched..."});
    EXPECT_EQ(speak->text, "Hello... ??");
    // 102 frames in total are 2.04 s since the first line. Had the second call restarted the
    // timer, the text would still be showing.
    Frames(52);
    EXPECT_EQ(speak->text, "");
    EXPECT_FALSE(player->currentlySpeaking);
    Frames(100);
    EXPECT_EQ(speak->text, "") << "the dropped line was not queued";
}

TEST_F(MirrorHideSpeechTest, SpeakPicksALineUniformly) {
    // The scripted value 2.0 selects index 2 of the three lines, which is "c". The empty list
    // afterwards leaves the shown text as it is.
    platform::Random::SetSource(std::make_unique<platform::ScriptedRandomSource>(std::initializer_list<double>{2.0}));
    player->Speak({"a", "b", "c"});
    EXPECT_EQ(speak->text, "c");
    player->Speak({});
    EXPECT_EQ(speak->text, "c");
}

} // namespace
} // namespace quillmere::testing
