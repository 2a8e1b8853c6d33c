// Each monster met in the shipped run scene, played with keys: once with
// its counter, which the player survives, and once without, which ends the
// run on an end screen that names the monster.
#include "../entities/MonsterRun.h"

#include "entities/Watcher.h"
#include "player/Interaction.h"

namespace quillmere::testing {
namespace {

class ScheduledMonsterScenarioTest : public ScheduledMonsterTest {
protected:
    /// Plays until the run ends; the end screen comes up after the death animation.
    void ExpectDeathBy(const std::string& monster, int limitSeconds) {
        ASSERT_TRUE(run().WaitUntil([&] { return player().runEnded(); }, 60 * limitSeconds));
        Seconds(4.0f);
        EXPECT_EQ(EndTitle(), "You died to: " + monster);
        EXPECT_TRUE(platform::Log::Contains("End of run: You died to: " + monster));
    }
    /// Frames until done, pressing the mirror whenever danger is within reach.
    bool PlayWithMirror(const std::function<bool()>& done, const std::function<float()>& danger, float reach,
                        int limitSeconds) {
        for (int frame = 0; frame < 60 * limitSeconds; ++frame) {
            if (done()) return true;
            if (danger() < reach && !player().mirrorActive) run().Key("space", true);
            else run().Key("space", false);
            run().Frame();
        }
        run().ReleaseAll();
        return done();
    }
    /// The nearest live rune flying at the player, or far away.
    float NearestRune() {
        float nearest = 1e9f;
        for (platform::GameObject* rune : Live("Rune")) {
            nearest = std::min(nearest, glm::distance(glm::vec2(rune->transform().position()), run().PlayerAt()));
        }
        return nearest;
    }
    platform::GameObject* HidingPlace() {
        return run().FindInRoom([](platform::GameObject& o) {
            auto* interaction = o.GetComponent<Interaction>();
            return interaction && interaction->interactionType == InteractionType::Hide;
        });
    }
};

TEST_F(ScheduledMonsterScenarioTest, TheWatcherFallsToFourRunesSentBackByTheMirror) {
    Start();
    director().watcherInNextRoom = true; // the schedule's launch
    ASSERT_TRUE(run().PassDoor("up"));
    platform::Handle<platform::GameObject> seer = One("Watcher")->handle();
    // A new player's play: raise the mirror when a rune comes close.
    ASSERT_TRUE(PlayWithMirror([&] { return !seer; }, [&] { return NearestRune(); }, 1.3f, 60));
    EXPECT_FALSE(player().runEnded());
    EXPECT_LT(player().insane, 500) << "the first fight leaves room to spare";
    EXPECT_FALSE(director().hunting);
    ASSERT_TRUE(run().Screenshot(dir_ / "watcher-beaten.png"));
}

TEST_F(ScheduledMonsterScenarioTest, WithoutTheMirrorTheWatcherWearsThePlayerDown) {
    Start();
    director().watcherInNextRoom = true;
    ASSERT_TRUE(run().PassDoor("up"));
    ExpectDeathBy("Watcher", 90);
}

TEST_F(ScheduledMonsterScenarioTest, TheMirrorThrowsTheHunterBackUntilTheHuntIsOver) {
    Start();
    director().Hunt();
    platform::Handle<platform::GameObject> hunter = One("Hunter")->handle();
    auto distance = [&] {
        return hunter ? glm::distance(glm::vec2(hunter->transform().position()), run().PlayerAt()) : 1e9f;
    };
    ASSERT_TRUE(PlayWithMirror([&] { return !director().hunting; }, distance, 2.2f, 25));
    EXPECT_FALSE(player().runEnded());
    EXPECT_EQ(player().insane, 0);
}

TEST_F(ScheduledMonsterScenarioTest, TheHunterCatchesAPlayerWithoutProtection) {
    Start();
    director().Hunt();
    ExpectDeathBy("Hunter", 25);
}

TEST_F(ScheduledMonsterScenarioTest, TheMirrorRaisedInTimeBreaksTheMimicsBind) {
    Start();
    player().insane = 500;
    director().Summon("Mimic");
    Seconds(1.0f);
    run().Tap("space");
    Seconds(5.0f);
    EXPECT_FALSE(player().runEnded());
    EXPECT_EQ(player().insane, 500);
}

TEST_F(ScheduledMonsterScenarioTest, TheMimicsStrikeDoublesAWornPlayersInsanityToDeath) {
    Start();
    player().insane = 600; // 600 + 3 x 200: over the edge
    director().Summon("Mimic");
    ExpectDeathBy("Mimic", 10);
}

TEST_F(ScheduledMonsterScenarioTest, HidingLetsAGhostWavePassOver) {
    Start();
    platform::GameObject* wardrobe = nullptr;
    for (const char* side : {"", "up", "right", "down", "left"}) {
        if (*side && !run().PassDoor(side)) continue;
        if ((wardrobe = HidingPlace())) break;
    }
    ASSERT_NE(wardrobe, nullptr) << "no hiding place near the start";
    ASSERT_TRUE(run().UseObject(*wardrobe));
    ASSERT_TRUE(player().IsHiding);
    player().insane = 600;
    for (int wave = 0; wave < 3; ++wave) {
        director().JumpingGhosts();
        Seconds(6.0f);
    }
    EXPECT_EQ(player().insane, 600);
    EXPECT_FALSE(player().runEnded());
}

TEST_F(ScheduledMonsterScenarioTest, GhostWavesKnockDownAPlayerWhoStandsInTheOpen) {
    Start();
    player().insane = 600;
    for (int wave = 0; wave < 6 && !player().runEnded(); ++wave) {
        director().JumpingGhosts();
        Seconds(6.0f);
    }
    ExpectDeathBy("Jumping ghosts", 10);
}

} // namespace
} // namespace quillmere::testing
