// Each monster met in the shipped run scene, played with keys: once with
// its counter, which the player survives, and once without, which ends the
// run on an end screen that names the monster.
#include "../entities/MonsterRun.h"

#include "entities/Watcher.h"
#include "player/Interaction.h"

namespace quillmere::testing {
namespace {

class MonsterScenarioTest : public MonsterRunTest {
protected:
    /// Plays until the run ends; the end screen comes up after the death animation.
    void ExpectDeathBy(const std::string& monster, int limitSeconds) {
        ASSERT_TRUE(Run().WaitUntil([&] { return P().runEnded(); }, 60 * limitSeconds));
        Seconds(4.0f);
        EXPECT_EQ(EndTitle(), "You died to: " + monster);
        EXPECT_TRUE(platform::Log::Contains("End of run: You died to: " + monster));
    }
    /// Frames until done, pressing the mirror whenever danger is within reach.
    bool PlayWithMirror(const std::function<bool()>& done, const std::function<float()>& danger, float reach,
                        int limitSeconds) {
        for (int frame = 0; frame < 60 * limitSeconds; ++frame) {
            if (done()) return true;
            if (danger() < reach && !P().mirrorActive) Run().Key("space", true);
            else Run().Key("space", false);
            Run().Frame();
        }
        Run().ReleaseAll();
        return done();
    }
    /// The nearest live rune flying at the player, or far away.
    float NearestRune() {
        float nearest = 1e9f;
        for (platform::GameObject* rune : Live("Rune")) {
            nearest = std::min(nearest, glm::distance(glm::vec2(rune->transform().position()), Run().PlayerAt()));
        }
        return nearest;
    }
    platform::GameObject* HidingPlace() {
        return Run().FindInRoom([](platform::GameObject& o) {
            auto* interaction = o.GetComponent<Interaction>();
            return interaction && interaction->interactionType == InteractionType::Hide;
        });
    }
};

TEST_F(MonsterScenarioTest, TheWatcherFallsToFourRunesSentBackByTheMirror) {
    Start();
    Director().watcherInNextRoom = true; // the schedule's launch
    ASSERT_TRUE(Run().PassDoor("up"));
    platform::Handle<platform::GameObject> seer = One("Watcher")->handle();
    // A new player's play: raise the mirror when a rune comes close.
    ASSERT_TRUE(PlayWithMirror([&] { return !seer; }, [&] { return NearestRune(); }, 1.3f, 60));
    EXPECT_FALSE(P().runEnded());
    EXPECT_LT(P().insane, 500) << "the first fight leaves room to spare";
    EXPECT_FALSE(Director().hunting);
    ASSERT_TRUE(Run().Screenshot(dir_ / "watcher-beaten.png"));
}

TEST_F(MonsterScenarioTest, WithoutTheMirrorTheWatcherWearsThePlayerDown) {
    Start();
    Director().watcherInNextRoom = true;
    ASSERT_TRUE(Run().PassDoor("up"));
    ExpectDeathBy("Watcher", 90);
}

TEST_F(MonsterScenarioTest, TheMirrorThrowsTheHunterBackUntilTheHuntIsOver) {
    Start();
    Director().Hunt();
    platform::Handle<platform::GameObject> hunter = One("Hunter")->handle();
    auto distance = [&] {
        return hunter ? glm::distance(glm::vec2(hunter->transform().position()), Run().PlayerAt()) : 1e9f;
    };
    ASSERT_TRUE(PlayWithMirror([&] { return !Director().hunting; }, distance, 2.2f, 25));
    EXPECT_FALSE(P().runEnded());
    EXPECT_EQ(P().insane, 0);
}

TEST_F(MonsterScenarioTest, TheHunterCatchesAPlayerWithoutProtection) {
    Start();
    Director().Hunt();
    ExpectDeathBy("Hunter", 25);
}

TEST_F(MonsterScenarioTest, TheMirrorRaisedInTimeBreaksTheMimicsBind) {
    Start();
    P().insane = 500;
    Director().Summon("Mimic");
    Seconds(1.0f);
    Run().Tap("space");
    Seconds(5.0f);
    EXPECT_FALSE(P().runEnded());
    EXPECT_EQ(P().insane, 500);
}

TEST_F(MonsterScenarioTest, TheMimicsStrikeDoublesAWornPlayersInsanityToDeath) {
    Start();
    P().insane = 600; // 600 + 3 x 200: over the edge
    Director().Summon("Mimic");
    ExpectDeathBy("Mimic", 10);
}

TEST_F(MonsterScenarioTest, HidingLetsAGhostWavePassOver) {
    Start();
    platform::GameObject* wardrobe = nullptr;
    for (const char* side : {"", "up", "right", "down", "left"}) {
        if (*side && !Run().PassDoor(side)) continue;
        if ((wardrobe = HidingPlace())) break;
    }
    ASSERT_NE(wardrobe, nullptr) << "no hiding place near the start";
    ASSERT_TRUE(Run().UseObject(*wardrobe));
    ASSERT_TRUE(P().IsHiding);
    P().insane = 600;
    for (int wave = 0; wave < 3; ++wave) {
        Director().JumpingGhosts();
        Seconds(6.0f);
    }
    EXPECT_EQ(P().insane, 600);
    EXPECT_FALSE(P().runEnded());
}

TEST_F(MonsterScenarioTest, GhostWavesKnockDownAPlayerWhoStandsInTheOpen) {
    Start();
    P().insane = 600;
    for (int wave = 0; wave < 6 && !P().runEnded(); ++wave) {
        Director().JumpingGhosts();
        Seconds(6.0f);
    }
    ExpectDeathBy("Jumping ghosts", 10);
}

} // namespace
} // namespace quillmere::testing
