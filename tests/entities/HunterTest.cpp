/*
 * Drives the Hunter through whole hunts on a running game: where it appears, how protection repels
 * it, and what a catch costs. Each test starts a run, has the director begin a hunt, then advances
 * frames while watching the Hunter object, the doors, the music and the player's insanity. The
 * Hunter's lifetime and the hunt's are checked separately, since the doors follow the object while
 * the hunting flag and the chase track can outlast it.
 */
#include "MonsterRun.h"

#include "entities/Hunter.h"
#include "platform/physics/Rigidbody2D.h"

namespace quillmere::testing {
namespace {

using HunterTest = ScheduledMonsterTest;

glm::vec2 Offset(platform::GameObject& hunter, Player& p) {
    return glm::vec2(hunter.transform().position()) - glm::vec2(p.transform().position());
}

TEST_F(HunterTest, ItShowsUpTwentyUnitsOffOnBothAxesAndSealsTheRoomWithTheChaseMusic) {
    Start();
    // Repeated hunts compare absolute offsets, so the Hunter may appear in any of the four corners
    // around the player.
    for (int hunt = 0; hunt < 6; ++hunt) {
        director().Hunt();
        platform::GameObject* hunter = One("Hunter");
        ASSERT_NE(hunter, nullptr);
        const glm::vec2 offset = Offset(*hunter, player());
        EXPECT_FLOAT_EQ(std::abs(offset.x), 20.0f) << hunt;
        EXPECT_FLOAT_EQ(std::abs(offset.y), 20.0f) << hunt;
        EXPECT_TRUE(director().hunting);
        EXPECT_TRUE(PlaysTrack(1));
        run().Frame();
        EXPECT_FALSE(DoorsOpen());
        // The hunt's sequence is stopped before its Hunter is destroyed, so nothing of this round
        // runs on into the next.
        director().StopAllSequences();
        run().engine().Destroy(*hunter);
        run().Frame();
        EXPECT_TRUE(DoorsOpen()) << "the doors open when the Hunter is removed";
    }
}

TEST_F(HunterTest, ProtectionThrowsItBackTwentyFiveUnitsAndTheHuntEndsOnTimeWithTheDoorsOpen) {
    Start();
    Entities& d = director();
    player().mirrorActive = true; // protected for the whole hunt
    d.Hunt();
    platform::Handle<platform::GameObject> hunter = One("Hunter")->handle();
    Hunter& runner = *hunter->GetComponent<Hunter>();
    Seconds(1.9f);
    EXPECT_FALSE(runner.start) << "it stands two seconds";
    Seconds(0.2f);
    EXPECT_TRUE(runner.start);

    int deflections = 0;
    glm::vec2 previous = Offset(*hunter.get(), player());
    // At most 17 s of frames after the 2.1 s already spent, which stops at about 19.1 s, just
    // before the hunt's end. The handle turns empty once the Hunter is destroyed, so it is tested
    // again after each frame.
    for (int frame = 0; frame < 60 * 17 && hunter; ++frame) {
        run().Frame();
        if (!hunter) break;
        const glm::vec2 offset = Offset(*hunter.get(), player());
        // A running Hunter covers far less than 5 units in a frame, so such a growth in distance
        // can only be a throw back. Updating previous every frame counts each throw once.
        if (glm::length(offset) > glm::length(previous) + 5.0f) {
            ++deflections;
            // Put back one step's run short of the corner.
            EXPECT_NEAR(std::abs(offset.x), 25.0f, 0.3f);
            EXPECT_NEAR(std::abs(offset.y), 25.0f, 0.3f);
        }
        previous = offset;
    }
    EXPECT_GE(deflections, 2);
    EXPECT_EQ(player().insane, 0);
    EXPECT_TRUE(d.hunting);
    EXPECT_FALSE(DoorsOpen());
    ASSERT_TRUE(hunter);
    Seconds(1.0f); // 20 s since the hunt began
    EXPECT_FALSE(hunter);
    EXPECT_FALSE(d.hunting);
    EXPECT_TRUE(DoorsOpen());
    EXPECT_TRUE(PlaysTrack(run().map().currentLevel->ambientIndex));
}

TEST_F(HunterTest, ACatchCostsAThousandBeforeTheMultiplierAndTheHuntRunsOnAfterIt) {
    Start();
    Player& p = player();
    p.insaneMultiplayer = 0.3f;
    director().Hunt();
    platform::Handle<platform::GameObject> hunter = One("Hunter")->handle();
    ASSERT_TRUE(run().WaitUntil([&] { return p.insane > 0; }, 60 * 12));
    // 1000 * 0.3 = 300.
    EXPECT_EQ(p.insane, 300);
    EXPECT_EQ(p.deathTo, DeathType::Hunter);
    run().Frame();
    EXPECT_FALSE(hunter) << "gone with its catch";
    EXPECT_TRUE(DoorsOpen());
    EXPECT_TRUE(director().hunting) << "the chase goes on until the hunt's time is up";
    EXPECT_TRUE(PlaysTrack(1));
}

} // namespace
} // namespace quillmere::testing
