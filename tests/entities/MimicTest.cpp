/*
 * Plays the Mimic's bind from summoning to its end, by strike or by mirror. Summoning shows the
 * director's shape object and sets both the bind and the hunting flag; after mimicDelay the strike
 * clears them, cuts the battery and adds insanity in slices over the next two seconds. Raising the
 * mirror earlier ends the bind without a strike. Insanity is set before summoning because the
 * slices are worked out from it.
 */
#include "MonsterRun.h"

#include "platform/anim/Animator.h"
#include "player/Flashlight.h"

namespace quillmere::testing {
namespace {

using MimicTest = ScheduledMonsterTest;

TEST_F(MimicTest, AStrikeDoublesInsanityInThreeSlicesAndCutsTheBatteryToAThird) {
    struct Case {
        std::int32_t battery;
        std::int32_t left;
    };
    // Integer division drops the remainder: 1000 / 3 leaves 333, and 2 / 3 leaves an empty
    // battery. Each case starts a fresh run.
    for (const Case& c : {Case{1000, 333}, Case{2, 0}}) {
        Start();
        Entities& d = director();
        Player& p = player();
        p.insane = 100;
        Flashlight::Instance()->battery = c.battery;
        Flashlight::Instance()->batteryBreakable = 0; // no drain while the bind lasts
        d.Summon("Mimic");
        platform::GameObject* shape = d.mimicObject.get();
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(shape->activeSelf());
        EXPECT_TRUE(d.mimicBind);
        EXPECT_TRUE(d.hunting);
        Seconds(d.mimicDelay + 0.05f);
        // The remainder of 100 / 3 is lost: 33 now, 33 a second later, 33 after that.
        EXPECT_EQ(p.insane, 133);
        EXPECT_EQ(p.deathTo, DeathType::Mimic);
        EXPECT_EQ(Flashlight::Instance()->battery, c.left);
        EXPECT_FALSE(shape->activeSelf());
        EXPECT_FALSE(d.mimicBind);
        EXPECT_FALSE(d.hunting);
        Seconds(1.0f);
        EXPECT_EQ(p.insane, 166);
        Seconds(1.0f);
        EXPECT_EQ(p.insane, 199);
        // Two more seconds show that no fourth slice follows, so 100 ends at 199 and not 200.
        Seconds(2.0f);
        EXPECT_EQ(p.insane, 199);
    }
}

TEST_F(MimicTest, TheMirrorInTimeBreaksTheBindAndTheShapeDiesAwayWithoutAStrike) {
    Start();
    Entities& d = director();
    Player& p = player();
    p.insane = 400;
    d.Summon("Mimic");
    platform::GameObject* shape = d.mimicObject.get();
    Seconds(d.mimicDelay * 0.5f);
    run().Tap("space"); // the mirror
    ASSERT_TRUE(p.mirrorActive);
    EXPECT_FALSE(d.mimicBind);
    EXPECT_FALSE(d.hunting);
    EXPECT_TRUE(shape->activeSelf()) << "it plays its death first";
    // One and a half delays after the summoning, well past the moment the strike would have come.
    Seconds(d.mimicDelay);
    EXPECT_EQ(p.insane, 400) << "no strike after a broken bind";
    Seconds(3.0f);
    EXPECT_FALSE(shape->activeSelf());
}

TEST_F(MimicTest, TheMirrorOutsideABindChangesNothing) {
    Start();
    Entities& d = director();
    // Set by hand with no bind in place: a mirror that cleared the flag unconditionally would end
    // a hunt belonging to another monster.
    d.hunting = true; // another monster's hunt
    run().Tap("space");
    ASSERT_TRUE(player().mirrorActive);
    EXPECT_TRUE(d.hunting);
    EXPECT_FALSE(d.mimicBind);
    EXPECT_FALSE(d.mimicObject->activeSelf());
}

TEST_F(MimicTest, HardModeHalvesTheTimeToBreakTheBind) {
    Start("manor", 1, false);
    // Taken from a normal run first, as the second Start brings the halved value.
    const float normal = director().mimicDelay;
    Start("manor", 1, true);
    Entities& d = director();
    ASSERT_TRUE(d.isHardmode());
    EXPECT_FLOAT_EQ(d.mimicDelay, normal * 0.5f);
    player().insane = 100;
    d.Summon("Mimic");
    // Just past the halved delay only the first slice has landed: 100 + 33 = 133, with the next a
    // second away.
    Seconds(normal * 0.5f + 0.05f);
    EXPECT_EQ(player().insane, 133) << "the strike comes at the halved delay";
}

} // namespace
} // namespace quillmere::testing
