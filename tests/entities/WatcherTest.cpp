/*
 * Follows a Watcher fight on the run scene, from the door passage that brings the monster to the
 * returned rune that kills it. Most of the fights begin by raising the director's flag and passing
 * a door; the timing test calls the director directly, and the last two tests place runes by hand
 * with no Watcher alive. The mirror is switched through the player's flag, so each rune that
 * arrives is either a hit or a return. A rune's compareTag tells which way it is going: "Watcher"
 * marks one that has turned back.
 */
#include "MonsterRun.h"

#include "entities/Rune.h"
#include "entities/Watcher.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <set>

namespace quillmere::testing {
namespace {

class WatcherTest : public ScheduledMonsterTest {
protected:
    /// Launches the Watcher as the schedule does and walks through a door.
    quillmere::Watcher& Summoned() {
        // The flag alone summons nothing; the door passage uses it up and places the Watcher in
        // the room entered.
        director().watcherInNextRoom = true;
        EXPECT_TRUE(run().PassDoor("up"));
        platform::GameObject* seer = One("Watcher");
        EXPECT_NE(seer, nullptr);
        return *seer->GetComponent<quillmere::Watcher>();
    }
    /// Runes fired in the next seconds: a rune is new when it was not there
    /// the frame before (a freed rune's address may be taken by the next).
    int CountRunes(float seconds) {
        int fired = 0;
        std::set<const platform::GameObject*> before;
        // Runes already in flight when the count starts are not counted as fired.
        for (const platform::GameObject* rune : Live("Rune")) before.insert(rune);
        // Adding a half rounds to the nearest frame, so a product just below a whole number does
        // not lose one: 0.15 s gives 9 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            run().Frame();
            std::set<const platform::GameObject*> now;
            for (const platform::GameObject* rune : Live("Rune")) {
                now.insert(rune);
                fired += before.count(rune) ? 0 : 1;
            }
            before = std::move(now);
        }
        return fired;
    }
};

TEST_F(WatcherTest, NothingShowsUpUntilTheNextDoorPassage) {
    Start();
    director().watcherInNextRoom = true;
    Seconds(30.0f);
    EXPECT_EQ(One("Watcher"), nullptr);
    EXPECT_FALSE(director().hunting);
    quillmere::Watcher& seer = Summoned();
    EXPECT_FALSE(director().watcherInNextRoom);
    EXPECT_EQ(quillmere::Watcher::Current(), &seer);
    EXPECT_EQ(seer.gameObject().parent(), &run().CurrentRoom().gameObject());
    EXPECT_TRUE(seer.gameObject().CompareTag("Watcher"));
    EXPECT_TRUE(director().hunting);
    EXPECT_FALSE(DoorsOpen());
    EXPECT_TRUE(PlaysTrack(1));
    // The Watcher appears at most one unit from the room's pivot on each axis.
    const glm::vec2 pivot(run().CurrentRoom().roomPivot->transform().position());
    const glm::vec2 offset = glm::vec2(seer.transform().position()) - pivot;
    EXPECT_LE(std::abs(offset.x), 1.0f);
    EXPECT_LE(std::abs(offset.y), 1.0f);
}

TEST_F(WatcherTest, TheFirstRuneComesFourAndAHalfSecondsAfterItShowsUpThenEveryOneAndAHalf) {
    Start();
    player().IsProtected = true; // the runes cost nothing here
    // Called directly so that the clock starts at a known frame, without the time a passage takes.
    director().Watcher();   // what the door passage calls at its end
    ASSERT_NE(One("Watcher"), nullptr);
    // The four windows end 4.45, 4.6, 6.05 and 9.1 s after the start. Shots at 4.5, 6, 7.5 and 9 s
    // therefore count as 0, 1, 1 and 2.
    EXPECT_EQ(CountRunes(4.45f), 0);
    EXPECT_EQ(CountRunes(0.15f), 1);
    EXPECT_EQ(CountRunes(1.45f), 1);
    EXPECT_EQ(CountRunes(3.05f), 2);
}

TEST_F(WatcherTest, AMissedRuneCostsItsInsanityAndAReturnedOneCostsNothingAndFliesBackAtDoubleSpeed) {
    Start();
    quillmere::Watcher& seer = Summoned();
    const platform::Prototype& prototype = run().library().GetTemplate("entities/Rune");
    // The template keeps the shipped numbers, while a live rune's force changes when the mirror
    // returns it.
    const Rune& tuning = *prototype.root().GetComponent<Rune>();

    // Mirror down: the rune costs its insanity and vanishes.
    ASSERT_TRUE(run().WaitUntil([&] { return player().insane > 0; }, 60 * 8));
    EXPECT_EQ(player().insane, tuning.insane);
    EXPECT_EQ(player().deathTo, DeathType::Watcher);

    // Mirror up: the next rune turns back, faster, and hurts the Watcher.
    player().mirrorActive = true;
    const int before = player().insane;
    Rune* returned = nullptr;
    ASSERT_TRUE(run().WaitUntil(
        [&] {
            for (platform::GameObject* rune : Live("Rune")) {
                Rune* r = rune->GetComponent<Rune>();
                if (r->compareTag == "Watcher") returned = r;
            }
            return returned != nullptr;
        },
        60 * 4));
    // Read in the same frame the return is found, because the rune ends once it reaches the
    // Watcher.
    EXPECT_FLOAT_EQ(returned->force, 2.0f * tuning.force);
    EXPECT_NEAR(glm::length(returned->rb->velocity()), 2.0f * tuning.force, 1e-3f);
    const std::int32_t hp = seer.currentHp;
    ASSERT_TRUE(run().WaitUntil([&] { return seer.currentHp < hp; }, 60 * 3));
    EXPECT_EQ(seer.currentHp, hp - seer.damageTaken);
    EXPECT_EQ(player().insane, before);
}

TEST_F(WatcherTest, TheFourthReturnedRuneKillsItAndTheRoomOpensWithTheLevelsMusic) {
    Start();
    quillmere::Watcher& seer = Summoned();
    EXPECT_EQ(seer.currentHp, 100);
    EXPECT_EQ(seer.damageTaken, 25);
    player().mirrorActive = true; // every rune comes back
    // The handle turns empty when the Watcher is destroyed, which ends the wait below. It must be
    // tested before each use.
    platform::Handle<quillmere::Watcher> alive = seer.handle<quillmere::Watcher>();
    int hits = 0;
    std::int32_t last = seer.currentHp;
    ASSERT_TRUE(run().WaitUntil(
        [&] {
            if (!alive) return true;
            if (alive->currentHp < last) {
                ++hits;
                last = alive->currentHp;
                EXPECT_TRUE(director().hunting) << "still fighting after " << hits;
            }
            return false;
        },
        60 * 20));
    // From 100 at 25 a hit, the wait sees 75, 50 and 25. The fourth hit leaves no Watcher to read,
    // so it is not counted.
    EXPECT_EQ(hits, 3) << "three hits seen alive; the fourth killed it";
    EXPECT_EQ(quillmere::Watcher::Current(), nullptr);
    EXPECT_FALSE(director().hunting);
    EXPECT_TRUE(DoorsOpen());
    EXPECT_TRUE(PlaysTrack(run().map().CurrentAmbientIndex()));
    EXPECT_EQ(player().insane, 0);
    // No more shots once it is gone.
    Seconds(2.0f);
    // Two seconds are longer than the 1.5 s between shots, so a Watcher still firing would have
    // left a rune here.
    EXPECT_TRUE(Live("Rune").empty());
}

TEST_F(WatcherTest, AReturnedRuneIgnoresThePlayerAndAMissVanishesOnTime) {
    Start();
    const platform::Prototype& prototype = run().library().GetTemplate("entities/Rune");
    const glm::vec3 from = player().transform().position() + glm::vec3(3.0f, 0.0f, 0.0f);

    // Already turned back, it flies through the player.
    platform::GameObject& back = run().engine().Instantiate(prototype, nullptr, from);
    // Setting the tag by hand puts the rune in its returned state without a mirror.
    back.GetComponent<Rune>()->compareTag = "Watcher";
    Seconds(1.5f);
    EXPECT_EQ(player().insane, 0);
    EXPECT_FALSE(back.destroyed());

    // A rune that reaches nothing ends timeToDestroy seconds after it was fired.
    platform::GameObject& still = run().engine().Instantiate(prototype, nullptr, from);
    Rune& rune = *still.GetComponent<Rune>();
    // Without force the rune stays three units from the player, so that its time alone can end it.
    rune.force = 0.0f;
    // A handle can still be asked after the rune is freed; the reference cannot.
    platform::Handle<platform::GameObject> handle = still.handle();
    Seconds(rune.timeToDestroy - 0.1f);
    EXPECT_TRUE(handle);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(WatcherTest, ARuneReturnedAfterItsWatcherDiedEndsWithoutEffect) {
    Start();
    // Something tagged "Watcher" that is not a live Watcher: the rune meets it and ends.
    platform::GameObject& husk = run().engine().activeScene().CreateObject("Husk");
    husk.SetTag("Watcher");
    // The husk stands two units from the player and the rune starts at four, so the rune meets the
    // husk on its way towards the player.
    husk.transform().SetPosition(player().transform().position() + glm::vec3(2.0f, 0.0f, 0.0f));
    husk.AddComponent<platform::CircleCollider2D>().isTrigger = true;
    ASSERT_EQ(quillmere::Watcher::Current(), nullptr);
    const platform::Prototype& prototype = run().library().GetTemplate("entities/Rune");
    platform::GameObject& rune = run().engine().Instantiate(prototype, nullptr,
                                                            player().transform().position() + glm::vec3(4.0f, 0.0f, 0.0f));
    rune.GetComponent<Rune>()->compareTag = "Watcher";
    platform::Handle<platform::GameObject> handle = rune.handle();
    // Well within a rune's lifetime, since the test above still finds one flying after 1.5 s. The
    // end must come from the husk, not from the timer.
    Seconds(0.8f);
    EXPECT_FALSE(handle) << "it ended on the husk";
    EXPECT_EQ(player().insane, 0);
}

} // namespace
} // namespace quillmere::testing
