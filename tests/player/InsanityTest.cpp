/*
 * Tests how the player's insanity total grows, shrinks and ends the run. A gain is multiplied,
 * truncated to an integer, added to the total and counted in stats[0]; the run ends if the total
 * is then 1000 or more. Gains are dropped under protection, with a disabled director and after the
 * run, while reducing skips the multiplier and reversing skips the death test.
 */
#include "PlayerFixture.h"

#include <limits>

namespace quillmere::testing {
namespace {

// One row for AddInsane: with multiplier 1.5, an amount of 3 gives 4.5, truncated to 4. The death
// test looks at the total, not the gain, so a gain of 0 at 1000 still ends the run.
struct GainCase {
    const char* label;
    float multiplier;
    int before;
    int amount;
    int after;
    bool dies;
};

class InsanityTest : public PlayerTest {};

class GainTest : public PlayerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(GainTest, IsMultipliedTruncatedAndCountedInTheStats) {
    const GainCase& c = GetParam();
    player->insaneMultiplayer = c.multiplier;
    player->insane = c.before;
    player->AddInsane(c.amount, DeathType::Hunter);
    EXPECT_EQ(player->insane, c.after);
    EXPECT_EQ(player->stats[0], c.after - c.before);
    EXPECT_EQ(player->deathTo, DeathType::Hunter);
    EXPECT_EQ(player->runEnded(), c.dies);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GainTest,
    ::testing::Values(GainCase{"OneAndAHalfTimesThreeAddsFour", 1.5f, 0, 3, 4, false},
                      GainCase{"HalfOfOneAddsNothing", 0.5f, 100, 1, 100, false},
                      GainCase{"HalfOfOneAtTheMaximumStillKills", 0.5f, 1000, 1, 1000, true},
                      GainCase{"ReachingTheMaximumKills", 1.0f, 990, 10, 1000, true},
                      GainCase{"OneBelowTheMaximumLives", 1.0f, 990, 9, 999, false},
                      GainCase{"NegativeAmountsHaveNoFloor", 1.0f, 5, -20, -15, false},
                      GainCase{"NegativeGainsTruncateTowardZero", 0.5f, 0, -3, -1, false}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return std::string(info.param.label); });

TEST_F(InsanityTest, NothingChangesInASaltCircleWithADisabledDirectorOrAfterTheRun) {
    player->IsProtected = true;
    player->AddInsane(50, DeathType::Watcher);
    EXPECT_EQ(player->insane, 0);
    EXPECT_EQ(player->deathTo, DeathType::Darkness);
    player->IsProtected = false;

    // 5000 would end the run at once, so an unchanged total here shows that the call was dropped
    // whole.
    Entities& director = DisabledDirector();
    player->AddInsane(5000, DeathType::Watcher);
    EXPECT_EQ(player->insane, 0);
    EXPECT_EQ(player->stats[0], 0);
    EXPECT_EQ(player->deathTo, DeathType::Darkness);
    EXPECT_FALSE(player->runEnded());

    director.SetEnabled(true);
    player->AddInsane(5000, DeathType::Mimic);
    EXPECT_TRUE(player->runEnded());
    EXPECT_FALSE(director.enabled()) << "the end of the run disables the director";
    player->AddInsane(10, DeathType::Host);
    EXPECT_EQ(player->insane, 5000);
    EXPECT_EQ(player->deathTo, DeathType::Mimic);
}

// Three slices of 10 / 3 = 3 land at 0, 1 and 2 seconds, and the remainder of 1 is lost. Frames
// are 0.02 seconds long, and the checks sit 0.04 seconds either side of the full second.
TEST_F(InsanityTest, AnimatedGainAddsWholeSlicesOncePerSecond) {
    player->AddInsaneWithAnim(3, 10, DeathType::Persecutor);
    EXPECT_EQ(player->insane, 3) << "the first slice is added inside the call";
    Frames(48); // 0.96 s
    EXPECT_EQ(player->insane, 3);
    Frames(4); // 1.04 s
    EXPECT_EQ(player->insane, 6);
    Frames(46); // 1.96 s
    EXPECT_EQ(player->insane, 6);
    Frames(4); // 2.04 s
    EXPECT_EQ(player->insane, 9);
    Frames(200);
    EXPECT_EQ(player->insane, 9) << "the remainder is never added";
    EXPECT_EQ(player->deathTo, DeathType::Persecutor);

    player->AddInsaneWithAnim(0, 10, DeathType::Mimic);
    player->AddInsaneWithAnim(-2, 10, DeathType::Mimic);
    // Dividing the smallest int by -1 overflows, and a count of 0 cannot be divided by at all, so
    // the count has to be rejected before a slice is worked out.
    player->AddInsaneWithAnim(-1, std::numeric_limits<int>::min(), DeathType::Mimic);
    Frames(100);
    EXPECT_EQ(player->insane, 9);
    EXPECT_EQ(player->deathTo, DeathType::Persecutor);
}

TEST_F(InsanityTest, AnimatedSlicesDoNothingOnceTheRunHasEnded) {
    player->insane = 995;
    player->AddInsaneWithAnim(4, 40, DeathType::Mimic); // 10 now: dies
    EXPECT_TRUE(player->runEnded());
    // Five seconds, longer than the three remaining slices need; 995 + 10 = 1005 stays.
    Frames(250);
    EXPECT_EQ(player->insane, 1005);
}

TEST_F(InsanityTest, ReduceAndReverse) {
    player->insane = 30;
    player->insaneMultiplayer = 3.0f;
    player->ReduceInsane(10);
    EXPECT_EQ(player->insane, 20) << "no multiplier";
    player->ReduceInsane(500);
    EXPECT_EQ(player->insane, 0);
    EXPECT_EQ(player->stats[0], 0);

    player->RevarseInsane();
    EXPECT_EQ(player->insane, 1000);
    EXPECT_FALSE(player->runEnded()) << "no death test after a reversal";
    player->insaneMultiplayer = 0.5f;
    player->AddInsane(1, DeathType::Stupidity); // truncates to 0, still kills
    EXPECT_TRUE(player->runEnded());

    // Reversal is 1000 minus the total, so 200 becomes 800, and it still works after the run has
    // ended.
    player->insane = 200;
    player->RevarseInsane();
    EXPECT_EQ(player->insane, 800);
}

} // namespace
} // namespace quillmere::testing
