#include "../player/PlayerFixture.h"

#include "app/Registration.h"

#include "content/Level.h"
#include "entities/Entities.h"
#include "entities/EntityComponents.h"
#include "platform/ScriptedRandomSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/RenderComponents.h"
#include "world/Map.h"
#include "world/MapManager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmere::testing {
namespace {

using platform::Log;

/// Stands in for the equipped perks: 0.01 s after the scene starts it
/// changes the director's tuning, as the player's perk step does.
class PerkStep final : public platform::Component {
public:
    Entities* director = nullptr;

protected:
    void Start() override { StartSequence(Apply()); }

private:
    platform::Sequence Apply() {
        co_await platform::Wait(0.01f);
        director->mimicDelay += 1.0f;
        director->persecutorHandTaps += 2;
        director->happyfaceFrequency += 2;
    }
};

/// A run scene cut down to the player, the MapManager with a chosen level
/// and the director. Intervals are fixed (minTime == maxTime == 20 s unless a
/// test says otherwise), so every later interval is 20 / entitiesFrequency.
class DirectorTest : public PlayerTest {
protected:
    DirectorTest() {
        manager_ = &Create("MapManager").AddComponent<MapManager>();
        manager_->choosedLvl = &level_;
        player->maxEffects = 8;
    }
    ~DirectorTest() override { platform::Random::Seed(1); }

    /// Creates the director; configure runs before its first frame, which
    /// then runs the start-up up to its 0.1 s wait.
    Entities& StartDirector(const std::function<void(Entities&)>& configure = {}) {
        Entities& d = Create("Director").AddComponent<Entities>();
        d.minTime = 20.0f;
        d.maxTime = 20.0f;
        d.michaelAttackTime = 30.0f;
        d.mimicDelay = 2.5f;
        d.ghostsReplays = 3;
        d.persecutorHandTaps = 3;
        if (configure) configure(d);
        Frames(1);
        return d;
    }
    /// Brings the current interval to its end: the next frame ticks.
    void Tick(Entities& d) {
        d.timer = d.currentTime;
        Frames(1);
    }
    /// Lets a spoken line run out (it shows for 2 s) so the next one shows.
    void LetLineEnd() { Frames(105); }
    std::string Said() const { return speak->text; }
    static int Count(const std::string& text) {
        int n = 0;
        for (const platform::LogLine& line : Log::Captured()) n += line.text == text ? 1 : 0;
        return n;
    }
    static platform::ScriptedRandomSource& Script(std::initializer_list<double> values) {
        auto source = std::make_unique<platform::ScriptedRandomSource>(values);
        platform::ScriptedRandomSource& ref = *source;
        platform::Random::SetSource(std::move(source));
        return ref;
    }

    Level level_;
    MapManager* manager_ = nullptr;
};

TEST_F(DirectorTest, TheFirstIntervalIsARawDrawAndLaterOnesAreDividedByTheFrequency) {
    // Start-up: the first interval, then the first candidate. First tick:
    // the ambient line, then the next interval.
    platform::ScriptedRandomSource& script = Script({55.0, 1, 0, 48.0});
    Entities& d = StartDirector([](Entities& e) {
        e.minTime = 40.0f;
        e.maxTime = 70.0f;
    });
    EXPECT_FLOAT_EQ(d.currentTime, 55.0f);
    EXPECT_EQ(d.nextEntity, Entity::JumpingGhosts);
    EXPECT_EQ(d.rage, 0);

    Frames(100); // two seconds: still within the first interval
    EXPECT_EQ(d.rage, 0);
    Tick(d);
    EXPECT_EQ(d.rage, 3);
    EXPECT_EQ(Said(), "What's this place ?");
    EXPECT_FLOAT_EQ(d.currentTime, 12.0f); // 48 / 4
    EXPECT_FLOAT_EQ(d.timer, 0.0f);
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST_F(DirectorTest, TheCandidatesFollowTheLevelsSwitchesInScheduleOrder) {
    Entities& all = StartDirector();
    EXPECT_EQ(all.activeEntities, (std::vector<std::int32_t>{0, 1, 3, 2, 4}));
    EXPECT_TRUE(all._happyFace && all._michael);

    level_.Ghosts = false;
    level_.Hunter = false;
    level_.HappyFace = false;
    Entities& some = StartDirector();
    EXPECT_EQ(some.activeEntities, (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_FALSE(some._ghosts);
    EXPECT_FALSE(some._hunter);
    EXPECT_FALSE(some._happyFace);
    EXPECT_TRUE(some._michael);
}

TEST_F(DirectorTest, TheMonstersAreThoseOfTheLevelTheHouseWasBuiltFrom) {
    // In a random-level mode each GetLevel draws again; the house keeps the
    // level it was built from, and that one is the run's.
    Map& house = Create("House").AddComponent<Map>();
    house.SetEnabled(false); // no building here: only its level counts
    Level built;
    built.Ghosts = false;
    built.Hunter = false;
    built.isTutorial = true;
    house.currentLevel = &built;
    Entities& d = StartDirector();
    EXPECT_EQ(d.activeEntities, (std::vector<std::int32_t>{0, 3, 4}));
    EXPECT_FALSE(d.enabled()) << "the tutorial flag comes from the same level";

    house.currentLevel = nullptr; // not built yet: the chosen level stands in
    Entities& fallback = StartDirector();
    EXPECT_EQ(fallback.activeEntities, (std::vector<std::int32_t>{0, 1, 3, 2, 4}));
    EXPECT_TRUE(fallback.enabled());
}

TEST_F(DirectorTest, EachTickAddsRageAndTheLineFitsInsanityAndTheComingMonster) {
    struct Case {
        std::int32_t insane;
        std::int32_t rageBefore;
        Entity next;
        const char* line;
        std::int32_t rageAfter;
    };
    // Line index 2 of each array is scripted; over half of maxRage (5) the
    // warning of the coming monster takes the ambient line's place.
    const std::vector<Case> cases{
        {0, 0, Entity::Persecutor, "Someone's there ??", 3},
        {499, 0, Entity::Persecutor, "Someone's there ??", 3},
        {500, 0, Entity::Persecutor, "Did I hear something?", 3},
        {0, 3, Entity::Persecutor, "Colddd...", 6},
        {0, 6, Entity::JumpingGhosts, "Something is incoming", 9},
        {700, 3, Entity::Hunter, "I hear running", 6},
        {0, 3, Entity::Watcher, "I see a seer", 6},
        {0, 3, Entity::Mimic, "Someone's there ??", 6}, // the Mimic gives no warning
        {0, 9, Entity::Persecutor, "Someone's there ??", 0}, // a launch tick: 12, then reset
    };
    Entities& d = StartDirector();
    for (const Case& c : cases) {
        Script({2, 2, 2});
        player->insane = c.insane;
        d.rage = c.rageBefore;
        d.nextEntity = c.next;
        Tick(d);
        EXPECT_EQ(d.rage, c.rageAfter) << c.line;
        EXPECT_EQ(Said(), c.line);
        LetLineEnd();
    }
}

TEST_F(DirectorTest, WithTheInitialValuesTheFourthTickLaunches) {
    Entities& d = StartDirector([](Entities& e) { e.activeEntities.clear(); });
    d.activeEntities = {0};
    d.nextEntity = Entity::Persecutor;
    for (int tick = 1; tick <= 3; ++tick) {
        Tick(d);
        EXPECT_EQ(d.rage, 3 * tick);
        EXPECT_FLOAT_EQ(d.currentTime, 5.0f);
    }
    EXPECT_EQ(Count("The Persecutor appears"), 0);
    Tick(d);
    EXPECT_EQ(Count("The Persecutor appears"), 1);
    EXPECT_EQ(d.rage, 0);
}

TEST_F(DirectorTest, EveryLaunchGoesThroughItsEntryPointWithItsIntervalOffset) {
    auto ghostRoot = std::make_unique<platform::GameObject>("Ghost");
    platform::Prototype ghost("entities/Ghost", std::move(ghostRoot));
    auto ghostsOut = [this](Entities&) {
        return std::any_of(scene_->roots().begin(), scene_->roots().end(),
                           [](const auto& o) { return o->name() == "Ghost" && !o->destroyed(); });
    };
    struct Case {
        Entity entity;
        std::function<bool(Entities&)> launched; // the Watcher only waits for a door
        float interval;                          // (offset + 20) / 4
    };
    const std::vector<Case> cases{
        {Entity::Persecutor, [](Entities&) { return Count("The Persecutor appears") == 1; }, 5.0f},
        {Entity::JumpingGhosts, ghostsOut, 5.0f},
        {Entity::Hunter, [](Entities& d) { return d.hunting; }, 5.0f},
        {Entity::Watcher, [](Entities& d) { return d.watcherInNextRoom; }, 5.25f},
        {Entity::Mimic, [](Entities& d) { return d.mimicBind && d.hunting; }, 3.25f},
    };
    Entities& d = StartDirector([&](Entities& e) { e.ghostProb.prototype = &ghost; });
    player->entityIsNear = true; // the perk: every launch grants a speed effect
    for (const Case& c : cases) {
        Log::StartCapture();
        d.StopAllSequences();
        d.watcherInNextRoom = false;
        d.hunting = false;
        d.mimicBind = false;
        d.activeEntities = {static_cast<std::int32_t>(c.entity)};
        d.nextEntity = c.entity;
        d.rage = d.maxRage;
        const std::size_t effectsBefore = player->activeEffects.size();
        Tick(d);
        EXPECT_EQ(d.rage, 0);
        EXPECT_FLOAT_EQ(d.currentTime, c.interval) << static_cast<int>(c.entity);
        EXPECT_EQ(d.nextEntity, c.entity); // drawn again from the one candidate
        EXPECT_EQ(d.watcherInNextRoom, c.entity == Entity::Watcher);
        EXPECT_TRUE(c.launched(d)) << static_cast<int>(c.entity);
        EXPECT_EQ(player->activeEffects.size(), effectsBefore + 1);
    }
}

TEST_F(DirectorTest, AMimicLaunchWithAShortDrawTicksAgainOnTheNextFrame) {
    Script({});
    Entities& d = StartDirector([](Entities& e) {
        e.minTime = 2.0f;
        e.maxTime = 2.0f;
    });
    d.activeEntities = {4};
    d.nextEntity = Entity::Mimic;
    d._mimic = false; // nothing binds, so the next tick is a plain one
    d.rage = d.maxRage;
    Tick(d);
    EXPECT_FLOAT_EQ(d.currentTime, -1.25f); // (2 - 7) / 4
    EXPECT_FALSE(d.mimicBind);
    Frames(1);
    EXPECT_EQ(d.rage, 3);
}

TEST_F(DirectorTest, ADoorPassageOrAHuntOnlyReArmsFiveSeconds) {
    Entities& d = StartDirector();
    d.rage = 6;
    player->IsBeetweenRooms = true;
    Tick(d);
    EXPECT_EQ(d.rage, 6);
    EXPECT_FLOAT_EQ(d.currentTime, 5.0f);
    EXPECT_EQ(Said(), "");
    player->IsBeetweenRooms = false;

    d.hunting = true;
    d.rage = 20; // far past the threshold: nothing launches during a hunt
    Tick(d);
    EXPECT_EQ(d.rage, 20);
    EXPECT_FLOAT_EQ(d.currentTime, 5.0f);
    EXPECT_EQ(Said(), "");
    EXPECT_EQ(Count("The Persecutor appears"), 0);
}

TEST_F(DirectorTest, ALaunchWaitsWhileThePlayerIsShelteredAndComesAtTheFirstTickAfter) {
    for (bool hiding : {true, false}) {
        Log::StartCapture();
        Entities& d = StartDirector();
        d.activeEntities = {0};
        d.nextEntity = Entity::Persecutor;
        d.rage = 9;
        bool& shelter = hiding ? player->IsHiding : player->IsProtected;
        shelter = true;
        Tick(d);
        EXPECT_EQ(d.rage, 12);
        EXPECT_FLOAT_EQ(d.currentTime, 5.0f);
        Frames(255); // a little over 5 s: the held tick comes back by itself
        EXPECT_EQ(d.rage, 15);
        EXPECT_FLOAT_EQ(d.currentTime, 5.0f);
        EXPECT_EQ(Count("The Persecutor appears"), 0);

        shelter = false;
        Frames(255);
        EXPECT_EQ(Count("The Persecutor appears"), 1) << (hiding ? "hiding" : "salt circle");
        EXPECT_EQ(d.rage, 0);
        engine_.Destroy(d.gameObject());
        Frames(1);
    }
}

TEST_F(DirectorTest, ALevelWithoutScheduledMonstersStillLaunchesNothingButThePerkFires) {
    level_.Persecutor = level_.Ghosts = level_.Watcher = level_.Hunter = level_.Mimic = false;
    Entities& d = StartDirector();
    EXPECT_TRUE(d.activeEntities.empty());
    EXPECT_EQ(d.nextEntity, Entity::Persecutor);
    player->entityIsNear = true;
    d.rage = d.maxRage;
    Tick(d);
    EXPECT_EQ(d.rage, 0);
    EXPECT_EQ(Count("Summoned: Persecutor"), 0);
    EXPECT_EQ(Count("The Persecutor appears"), 0); // the empty choice's default, switched off
    EXPECT_EQ(player->activeEffects.size(), 1u);
    EXPECT_FLOAT_EQ(d.currentTime, 5.0f);
}

TEST_F(DirectorTest, TheTutorialDisablesTheDirectorAndThePlayerIsSafe) {
    level_.isTutorial = true;
    manager_->SetHardModeRecord(); // the start-up goes on after disabling
    Entities& d = StartDirector();
    EXPECT_FALSE(d.enabled());
    Frames(1500); // 30 s: past the first interval
    EXPECT_FLOAT_EQ(d.timer, 0.0f);
    EXPECT_EQ(d.rage, 0);
    EXPECT_TRUE(d.isHardmode());
    player->AddInsane(400, DeathType::Hunter);
    EXPECT_EQ(player->insane, 0);
}

TEST_F(DirectorTest, WorkDoneStopsTheTicksAndTheStartUpWhereItStands) {
    manager_->SetHardModeRecord();
    Entities& d = StartDirector();
    d.WorkDone();
    EXPECT_FALSE(d.enabled());
    Frames(50);
    EXPECT_FALSE(d.isHardmode()); // its 0.1 s step never came
    EXPECT_EQ(d.entitiesFrequency, 4);
    EXPECT_FLOAT_EQ(d.timer, 0.02f);
    player->AddInsane(400, DeathType::Hunter);
    EXPECT_EQ(player->insane, 0);
}

TEST_F(DirectorTest, HardModeActsOnThePerkAdjustedValuesAfterTheirStep) {
    manager_->SetHardModeRecord();
    Entities* director = nullptr;
    Entities& d = StartDirector([&](Entities& e) {
        director = &e;
        Create("Perks").AddComponent<PerkStep>().director = &e;
    });
    EXPECT_FALSE(d.isHardmode());
    Frames(2); // 0.06 s: the perks have run, hard mode has not
    EXPECT_FALSE(d.isHardmode());
    EXPECT_FLOAT_EQ(d.mimicDelay, 3.5f);
    Frames(3);
    ASSERT_TRUE(d.isHardmode());
    EXPECT_EQ(d.happyfaceFrequency, 7);  // (7 + 2) - 2
    EXPECT_EQ(d.entitiesFrequency, 5);
    EXPECT_EQ(d.rageValue, 4);
    EXPECT_FLOAT_EQ(d.michaelAttackTime, 15.0f);
    EXPECT_FLOAT_EQ(d.mimicDelay, 1.75f); // (2.5 + 1) / 2
    EXPECT_EQ(d.ghostsReplays, 4);        // 3 + 3 / 3
    EXPECT_EQ(d.persecutorHandTaps, 10);  // (3 + 2) * 2

    // With rage growing by 4, the third tick launches; intervals are 20 / 5.
    d.activeEntities = {0};
    d.nextEntity = Entity::Persecutor;
    Tick(d);
    Tick(d);
    EXPECT_EQ(d.rage, 8);
    EXPECT_FLOAT_EQ(d.currentTime, 4.0f);
    Tick(d);
    EXPECT_EQ(d.rage, 0);
    EXPECT_EQ(Count("The Persecutor appears"), 1);
}

TEST_F(DirectorTest, HardModeRaisesGhostWavesByAThirdAndDoublesHandTaps) {
    manager_->SetHardModeRecord();
    const std::vector<std::pair<std::int32_t, std::int32_t>> waves{{1, 1}, {2, 2}, {3, 4}, {5, 6}, {6, 8}};
    for (const auto& [before, after] : waves) {
        Entities& d = StartDirector([before](Entities& e) { e.ghostsReplays = before; });
        Frames(6);
        EXPECT_EQ(d.ghostsReplays, after) << before;
        EXPECT_EQ(d.persecutorHandTaps, 6);
        engine_.Destroy(d.gameObject());
    }
}

TEST_F(DirectorTest, WithoutHardModeTheTuningStays) {
    Entities& d = StartDirector();
    Frames(10);
    EXPECT_FALSE(d.isHardmode());
    EXPECT_EQ(d.entitiesFrequency, 4);
    EXPECT_EQ(d.rageValue, 3);
    EXPECT_EQ(d.ghostsReplays, 3);
}

TEST_F(DirectorTest, RemoveRandomEntityDropsOneCandidateButKeepsTheChosenOne) {
    Entities& d = StartDirector();
    d.nextEntity = Entity::Hunter;
    Script({3}); // index 3 of {0, 1, 3, 2, 4}: the Hunter itself
    d.RemoveRandomEntity();
    EXPECT_EQ(d.activeEntities, (std::vector<std::int32_t>{0, 1, 3, 4}));
    EXPECT_EQ(d.nextEntity, Entity::Hunter); // it may still strike once

    d.activeEntities.clear();
    platform::ScriptedRandomSource& script = Script({});
    d.RemoveRandomEntity(); // the crucifix on an empty list: nothing to drop
    EXPECT_TRUE(d.activeEntities.empty());
    EXPECT_EQ(script.Misses(), 0); // not even a draw
}

TEST_F(DirectorTest, NegativeRageFromPillsNeedsMoreTicks) {
    Entities& d = StartDirector();
    d.activeEntities = {0};
    d.nextEntity = Entity::Persecutor;
    d.GainRage(-6);
    EXPECT_EQ(d.rage, -6);
    for (int tick = 0; tick < 5; ++tick) Tick(d); // -3, 0, 3, 6, 9
    EXPECT_EQ(d.rage, 9);
    EXPECT_EQ(Count("The Persecutor appears"), 0);
    d.GainRage(5);
    EXPECT_EQ(d.rage, 14); // no clamp either way
}

/// The shipped director: its template loads, and a first run with it is
/// calm for about a minute before the first monster.
class DirectorContentTest : public DirectorTest {
protected:
    DirectorContentTest() : library_(std::string(QUILLMERE_SOURCE_DIR) + "/data") {
        platform::ContentLibrary::SetInstance(&library_);
        // The director's template brings the pursuer's physics and animation
        // and the hands' canvas and buttons: the whole game's kinds.
        RegisterEverything(library_);
        library_.LoadRecords();
    }
    ~DirectorContentTest() override { platform::ContentLibrary::SetInstance(nullptr); }

    platform::ContentLibrary library_;
};

TEST_F(DirectorContentTest, TheShippedDirectorLoadsAndItsFirstMonsterComesAfterAMinuteOrTwo) {
    const platform::Prototype& prototype = library_.GetTemplate("entities/Director");
    const Entities* configured = prototype.root().GetComponent<Entities>();
    ASSERT_NE(configured, nullptr);
    EXPECT_LE(configured->minTime, configured->maxTime);
    EXPECT_TRUE(configured->ghostProb && configured->hunterPrefab && configured->watcherPrefab &&
                configured->persecutorBullet && configured->hostProb);
    EXPECT_TRUE(configured->mimicObject);

    for (std::uint32_t seed : {1u, 2u, 3u}) {
        platform::Random::Seed(seed);
        platform::GameObject& object = engine_.Instantiate(prototype);
        Entities* d = object.GetComponent<Entities>();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(Entities::Instance(), d);
        EXPECT_FALSE(d->mimicObject->activeSelf());
        // One-second steps: the first tick raises the rage, the launch resets it.
        int firstTick = 0;
        int launch = 0;
        for (int second = 1; second <= 300 && launch == 0; ++second) {
            Frames(50);
            if (firstTick == 0 && d->rage > 0) firstTick = second;
            if (firstTick != 0 && d->rage == 0) launch = second;
        }
        EXPECT_GE(firstTick, 30) << "seed " << seed << ": the run opens too soon";
        EXPECT_GE(launch, 60) << "seed " << seed;
        EXPECT_LE(launch, 150) << "seed " << seed;
        engine_.Destroy(object);
        Frames(1);
    }
}

} // namespace
} // namespace quillmere::testing
