// Happy Face and the Pope on the shipped run scene: the loot search's count,
// the strike, the mirror's shield and the Pope's minute.
#include "MonsterRunFixture.h"

#include "platform/LocalClock.h"
#include "progress/AchivmentManager.h"

namespace quillmere::testing {
namespace {

class HappyFaceTest : public MonsterRunTest {
protected:
    /// One loot search, as the furniture makes it; answers the insanity it cost.
    int Search() {
        const int before = player().insane;
        director().HappyFace(false);
        run().Wait(1);
        return player().insane - before;
    }
};

TEST_F(HappyFaceTest, StrikesAtTheSearchAfterTheFrequencyAndAgainAfterAsManyMore) {
    struct Case {
        bool hard;
        int strikeAt; // the first striking search
    };
    for (const Case c : {Case{false, 8}, Case{true, 6}}) {
        Start("manor", 1, c.hard);
        SCOPED_TRACE(c.hard ? "hard mode" : "normal");
        for (int round = 0; round < 2; ++round) {
            for (int search = 1; search < c.strikeAt; ++search) ASSERT_EQ(Search(), 0) << "search " << search;
            const int gain = Search();
            EXPECT_GE(gain, 70);
            EXPECT_LT(gain, 100);
            EXPECT_EQ(director().happyRageCount, 0);
            EXPECT_EQ(player().deathTo, DeathType::HappyFace);
            EXPECT_EQ(EffectState("HappyFace"), "scare");
            Seconds(2.0); // the picture is gone again
            EXPECT_NE(EffectState("HappyFace"), "scare");
        }
    }
}

TEST_F(HappyFaceTest, TheRaisedMirrorTurnsTheStrikeAwayButTheCountStartsAgain) {
    Start();
    for (int search = 1; search < 8; ++search) Search();
    player().StartMirror();
    ASSERT_TRUE(player().mirrorActive);
    EXPECT_EQ(Search(), 0);
    EXPECT_NE(EffectState("HappyFace"), "scare");
    EXPECT_EQ(director().happyRageCount, 0);
    Seconds(5.0); // the mirror is down and cooled off
    for (int search = 1; search < 8; ++search) ASSERT_EQ(Search(), 0);
    EXPECT_GE(Search(), 70);
}

TEST_F(HappyFaceTest, AtTwentyOneThirtySevenThePopeStrikesWithTheAchievementAndKeepsComing) {
    Start();
    platform::GameObject& achievements = run().engine().Instantiate(run().library().GetTemplate("progress/AchivmentManager"));
    run().Wait(2);
    AchivmentManager* manager = achievements.GetComponent<AchivmentManager>();
    ASSERT_NE(manager, nullptr);
    platform::LocalClock::Override({2026, 12, 24, 21, 37});
    for (int search = 1; search < 8; ++search) Search();
    player().StartMirror(); // no shield against the Pope
    const int gain = Search();
    EXPECT_GE(gain, 55);
    EXPECT_LT(gain, 100);
    EXPECT_EQ(player().deathTo, DeathType::Pope);
    EXPECT_EQ(EffectState("Pope"), "scare");
    EXPECT_NE(EffectState("HappyFace"), "scare");
    EXPECT_TRUE(std::any_of(manager->owned.begin(), manager->owned.end(),
                            [](const Achivment* a) { return a->IndexName == "pope"; }));
    // The count was not reset: the very next search of that minute is the Pope again.
    EXPECT_EQ(director().happyRageCount, 8);
    EXPECT_GE(Search(), 55);
    // A minute later Happy Face takes its turn again, and resets the count.
    platform::LocalClock::Override({2026, 12, 24, 21, 38});
    Seconds(5.0);
    EXPECT_GE(Search(), 70);
    EXPECT_EQ(director().happyRageCount, 0);
}

TEST_F(HappyFaceTest, WithFrequencyZeroEverySearchStrikesAndTheSwitchesStopTheCount) {
    Start();
    director().happyfaceFrequency = 0;
    for (int search = 0; search < 3; ++search) {
        EXPECT_GE(Search(), 70);
        Seconds(1.5);
    }
    director().disableHappyFace = true;
    EXPECT_EQ(Search(), 0);
    EXPECT_EQ(director().happyRageCount, 0);
}

} // namespace
} // namespace quillmere::testing
