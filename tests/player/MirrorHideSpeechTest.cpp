#include "PlayerFixture.h"

#include "platform/ScriptedRandomSource.h"

namespace quillmere::testing {
namespace {

class MirrorHideSpeechTest : public PlayerTest {};

TEST_F(MirrorHideSpeechTest, MirrorIsUpThenCoolsDownThenReady) {
    Input("Keyboard/space", 1.0f);
    EXPECT_TRUE(player->mirrorActive);
    EXPECT_TRUE(player->freeze);
    EXPECT_FALSE(player->canMirror);
    Input("Keyboard/space", 0.0f);
    Frames(52); // 1.04 s: the mirror is down, the cooldown runs
    EXPECT_FALSE(player->mirrorActive);
    EXPECT_FALSE(player->freeze);
    Input("Keyboard/space", 1.0f);
    EXPECT_FALSE(player->mirrorActive) << "pressing during the cooldown does nothing";
    Input("Keyboard/space", 0.0f);
    Frames(200); // 4 s more
    EXPECT_TRUE(player->canMirror);
    player->StartMirror();
    EXPECT_TRUE(player->mirrorActive);
}

TEST_F(MirrorHideSpeechTest, NoMirrorWhileHidingAndAMirrorEndingInHidingKeepsThePlayerHidden) {
    player->Hide();
    player->StartMirror();
    EXPECT_FALSE(player->mirrorActive);
    player->Hide();

    player->StartMirror();
    player->Hide();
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
    Frames(50);
    player->Speak({"I feel watched..."});
    EXPECT_EQ(speak->text, "Hello... ??");
    Frames(52);
    EXPECT_EQ(speak->text, "");
    EXPECT_FALSE(player->currentlySpeaking);
    Frames(100);
    EXPECT_EQ(speak->text, "") << "the dropped line was not queued";
}

TEST_F(MirrorHideSpeechTest, SpeakPicksALineUniformly) {
    platform::Random::SetSource(std::make_unique<platform::ScriptedRandomSource>(std::initializer_list<double>{2.0}));
    player->Speak({"a", "b", "c"});
    EXPECT_EQ(speak->text, "c");
    player->Speak({});
    EXPECT_EQ(speak->text, "c");
}

} // namespace
} // namespace quillmere::testing
