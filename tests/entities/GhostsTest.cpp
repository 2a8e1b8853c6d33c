/*
 * Runs ghost waves and single leaps against a started run, reading doors, shake and live ghosts
 * through the fixture's helpers. Calling the director's wave directly keeps its schedule out of
 * the timing. Single leaps are instantiated from the ghost template instead, which fixes their
 * distance to the player. Time moves only when a test steps it, so a check right after a call sees
 * what that call did before the next frame.
 */
#include "MonsterRun.h"

#include "entities/Ghost.h"
#include "platform/physics/Rigidbody2D.h"

namespace quillmere::testing {
namespace {

using GhostsTest = ScheduledMonsterTest;

TEST_F(GhostsTest, AWaveOfNoGhostsClosesAndOpensTheDoorsAndShakesForNoTimeAtAll) {
    Start();
    Entities& d = director();
    d.ghostsReplays = 0;
    // With no ghost to wait for, the script must finish inside this call: the doors are checked
    // before any frame runs.
    d.StartSequence(d.GhostsScript());
    EXPECT_TRUE(DoorsOpen());
    EXPECT_FALSE(Shaking());
    run().Wait(5);
    EXPECT_TRUE(Live("Ghost").empty());
}

TEST_F(GhostsTest, AWaveShutsTheRoomAndShakesUntilItsLastGhostIsOutThenEveryGhostLeaves) {
    Start();
    Entities& d = director();
    const int wave = d.ghostsReplays;
    // A wave of one would make the single ghost below indistinguishable from the whole wave.
    ASSERT_GT(wave, 1);
    d.JumpingGhosts();
    EXPECT_FALSE(DoorsOpen());
    EXPECT_TRUE(Shaking());
    EXPECT_EQ(Live("Ghost").size(), 1u);
    // The two checks bracket the wave's end, 0.1 s before and 0.1 s after ghostsDelay * wave. With
    // the first ghost out at time zero, a wave of 3 lasts three delays, not two.
    Seconds(d.ghostsDelay * static_cast<float>(wave) - 0.1f);
    EXPECT_FALSE(DoorsOpen());
    EXPECT_TRUE(Shaking());
    Seconds(0.2f);
    EXPECT_TRUE(DoorsOpen());
    EXPECT_FALSE(Shaking());
    const platform::GameObject* last = One("Ghost");
    ASSERT_NE(last, nullptr) << "the last ghost leaps after the wave";
    Seconds(3.0f);
    EXPECT_TRUE(Live("Ghost").empty());
}

TEST_F(GhostsTest, GhostsAppearWithinTheSquareAroundTheDirectorWhichStandsAtThePlayer) {
    Start();
    Entities& d = director();
    d.ghostsReplays = 40;
    d.ghostsDelay = 0.0f; // one a frame
    player().IsProtected = true; // the leaps must not move the player meanwhile
    const glm::vec2 centre(player().transform().position());
    EXPECT_NEAR(glm::distance(glm::vec2(d.transform().position()), centre), 0.0f, 1e-4f);
    d.JumpingGhosts();
    // Five frames more than the 40 ghosts need, yet short enough that the first is still alive to
    // be counted.
    run().Wait(45);
    std::vector<platform::GameObject*> ghosts = Live("Ghost");
    ASSERT_EQ(ghosts.size(), 40u);
    glm::vec2 lowest(1e9f), highest(-1e9f);
    for (platform::GameObject* ghost : ghosts) {
        const glm::vec2 offset = glm::vec2(ghost->transform().position()) - centre;
        EXPECT_LE(std::abs(offset.x), d.ghostsRadious + 1e-4f);
        EXPECT_LE(std::abs(offset.y), d.ghostsRadious + 1e-4f);
        lowest = glm::min(lowest, offset);
        highest = glm::max(highest, offset);
    }
    // Spread over the whole square, not a line or a corner of it.
    EXPECT_LT(lowest.x, -d.ghostsRadious * 0.5f);
    // Each check needs one ghost in an outer quarter of the square. With uniform draws, 40 ghosts
    // all miss it about once in 100,000 waves.
    EXPECT_GT(highest.y, d.ghostsRadious * 0.5f);
}

TEST_F(GhostsTest, ALeapReachesOnlyAnUnshelteredPlayerWithinItsReach) {
    struct Case {
        const char* what;
        float distance;
        bool Player::*shelter; // null: none
        bool reached;
    };
    const std::vector<Case> cases{
        {"near", 1.0f, nullptr, true},
        {"beyond the reach", 2.6f, nullptr, false},
        {"hiding", 1.0f, &Player::IsHiding, false},
        {"behind the mirror", 1.0f, &Player::mirrorActive, false},
        {"in a salt circle", 1.0f, &Player::IsProtected, false},
    };
    for (const Case& c : cases) {
        // A fresh run per case, so insanity starts at zero and no earlier ghost is counted.
        Start();
        Player& p = player();
        const platform::Prototype& prototype = run().library().GetTemplate("entities/Ghost");
        const Ghost& tuning = *prototype.root().GetComponent<Ghost>();
        // The table's 1.0 and 2.6 must lie on either side of the template's reach, or retuning it
        // would silently change what the cases test.
        ASSERT_LT(1.0f, tuning.knockAreaRadious);
        ASSERT_GT(2.6f, tuning.knockAreaRadious);
        const glm::vec3 at = p.transform().position() + glm::vec3(c.distance, 0.0f, 0.0f);
        platform::GameObject& ghost = run().engine().Instantiate(prototype, nullptr, at);
        // Set before the ghost's first frame, so the shelter covers the whole leap.
        if (c.shelter) p.*c.shelter = true;
        Seconds(tuning.lifeTime + 0.1f);
        EXPECT_EQ(p.insane, c.reached ? tuning.fear : 0) << c.what;
        EXPECT_EQ(p.deathTo == DeathType::JumpingGhosts, c.reached) << c.what;
        if (c.reached) {
            // The ghost stands on the player's right, so at.x - c.distance is the starting x: from
            // 0, the player must end below -0.1.
            EXPECT_LT(p.transform().position().x, at.x - c.distance - 0.1f) << "knocked away from the ghost";
        }
        EXPECT_FALSE(ghost.destroyed()) << c.what << ": it leaves after its exit";
        Seconds(Ghost::exitTime + 0.05f);
        EXPECT_TRUE(Live("Ghost").empty()) << c.what;
    }
}

TEST_F(GhostsTest, TheEndOfARunStopsAWaveAndItsShakeWithIt) {
    Start();
    Entities& d = director();
    d.JumpingGhosts();
    Seconds(1.0f);
    ASSERT_TRUE(Shaking());
    player().Die();
    ASSERT_FALSE(d.enabled());
    // The end of the run shakes on its own for two seconds; after that
    // nothing shakes behind the end screen, although the wave never ended.
    Seconds(2.5f);
    EXPECT_FALSE(Shaking());
    EXPECT_EQ(CameraEffects::Instance()->cam->amplitudeGain, 0.0f);

    // Stopped without a timed shake running, the lasting one ends at once.
    Start();
    director().JumpingGhosts();
    // No frame passes before the check, so WorkDone itself has to end the shake.
    director().WorkDone();
    EXPECT_FALSE(Shaking());
}

} // namespace
} // namespace quillmere::testing
