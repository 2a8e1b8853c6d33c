// Michael on the shipped run scene: hiding too long brings the tint, the
// picture and the blow; leaving in time cancels them.
#include "MonsterRunFixture.h"

namespace quillmere::testing {
namespace {

using MichaelTest = MonsterRunTest;

TEST_F(MichaelTest, TheTintComesAtTwoThirdsThePictureAtTheEndAndTheBlowKills) {
    Start();
    ASSERT_FLOAT_EQ(director().michaelAttackTime, 30.0f);
    player().Hide();
    Seconds(19.9);
    EXPECT_FALSE(TintShown()); // the hiding vignette only
    Seconds(0.2);
    EXPECT_TRUE(TintShown());
    EXPECT_EQ(TintColour(), director().michaelWarringPanelColor);
    Seconds(9.8);
    EXPECT_NE(EffectState("Michael"), "scare");
    Seconds(0.2);
    EXPECT_EQ(EffectState("Michael"), "scare");
    EXPECT_EQ(player().insane, 0);
    Seconds(0.6);
    EXPECT_FALSE(player().runEnded());
    Seconds(0.3);
    EXPECT_TRUE(player().runEnded());
    EXPECT_EQ(player().deathTo, DeathType::Michael);
    EXPECT_EQ(player().insane, static_cast<int>(2137 * player().insaneMultiplayer));
}

TEST_F(MichaelTest, LeavingHalfASecondAfterThePictureDealsNothingAndClearsTheTint) {
    Start();
    player().Hide();
    Seconds(30.1);
    ASSERT_EQ(EffectState("Michael"), "scare");
    Seconds(0.4);
    player().Hide();
    EXPECT_FALSE(TintShown());
    Seconds(2.0);
    EXPECT_EQ(player().insane, 0);
    EXPECT_FALSE(player().runEnded());
    // A new hiding starts a fresh countdown.
    player().Hide();
    Seconds(19.0);
    EXPECT_FALSE(TintShown());
}

TEST_F(MichaelTest, HardModeHalvesTheCountdown) {
    Start("manor", 1, true);
    player().Hide();
    Seconds(10.1);
    EXPECT_TRUE(TintShown());
    Seconds(5.0);
    EXPECT_EQ(EffectState("Michael"), "scare");
}

TEST_F(MichaelTest, HidingInTheTutorialNeverStartsMichael) {
    Start("tutorial");
    player().Hide();
    Seconds(director().michaelAttackTime + 2.0);
    EXPECT_FALSE(TintShown());
    EXPECT_FALSE(player().runEnded());
}

} // namespace
} // namespace quillmere::testing
