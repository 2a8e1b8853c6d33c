/*
 * Checks how a choice made in the menu becomes the level to play, and how one MapManager lives on
 * across scene loads. The choice is either choosedLvl or currentMode, with isMode telling which
 * counts; GetLevel turns it into a level, AddIndex moves a sequence on after an escape, and
 * IsLastLevel reports when it is used up. The later tests load real scenes: the instance survives
 * run scenes and is replaced when the menu loads again. Levels and modes are held by pointer, so
 * they must outlive the manager's use of them.
 */
#include "platform/EngineFixture.h"
#include "content/TempDataDir.h"

#include "content/ContentRecords.h"
#include "platform/ScriptedRandomSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "world/MapManager.h"
#include "world/WorldComponents.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

namespace quillmere::testing {
namespace {

using platform::RecordRef;

class MapManagerTest : public EngineTest {
protected:
    MapManagerTest() {
        for (int i = 0; i < 3; ++i) levels_[i].Name = "level" + std::to_string(i);
        single_.Name = "single";
    }
    // The random source is shared by all tests, so it is seeded afresh here and not left with a
    // script from this one.
    ~MapManagerTest() override { platform::Random::Seed(1); }

    /// A mode over the three test levels.
    Mode MakeMode(bool oneRun, bool randomLevel, bool hardMode) {
        Mode mode;
        // The reference is given its level directly, so no content library is needed. It points
        // into the fixture, and a mode made here is good only as long as the fixture.
        for (Level& level : levels_) mode.LevelsIncluded.push_back(RecordRef<Level>{level.Name, &level});
        mode.OneRun = oneRun;
        mode.RandomLevel = randomLevel;
        mode.HardMode = hardMode;
        return mode;
    }
    MapManager& Manager() { return Create("MapManager").AddComponent<MapManager>(); }
    void ChooseMode(MapManager& m, const Mode& mode) {
        m.currentMode = &mode;
        m.isMode = true;
    }
    // Only isMode is cleared; currentMode keeps its old value, and the test of a level chosen
    // after a hard sequence depends on that.
    void ChooseLevel(MapManager& m, const Level& level) {
        m.choosedLvl = &level;
        m.isMode = false;
    }

    Level levels_[3];
    Level single_;
};

TEST_F(MapManagerTest, GetLevelFollowsTheChoice) {
    MapManager& m = Manager();
    ASSERT_EQ(MapManager::Instance(), &m);
    EXPECT_EQ(m.GetLevel(), nullptr) << "nothing chosen";
    ChooseLevel(m, single_);
    EXPECT_EQ(m.GetLevel(), &single_);

    struct Case {
        bool oneRun, randomLevel;
        int index;
        int expected;
    };
    const Case cases[] = {
        {true, false, 0, 0}, {true, false, 2, 2}, {true, true, 1, 1}, // sequence play ignores RandomLevel
        {true, false, 3, 0}, {true, false, -1, 0},                    // past the end: the first level
        {false, false, 2, 0},                                         // a plain mode always plays the first
    };
    for (const Case& c : cases) {
        Mode mode = MakeMode(c.oneRun, c.randomLevel, false);
        ChooseMode(m, mode);
        // The index is set directly to reach values that play would not give, such as -1. With
        // three levels, 0 to 2 are in range, and anything outside gives the first level unless
        // RandomLevel is on.
        m.currentIndex = c.index;
        EXPECT_EQ(m.GetLevel(), &levels_[c.expected]) << "oneRun " << c.oneRun << " index " << c.index;
    }
}

TEST_F(MapManagerTest, ARandomLevelModeDrawsAgainOnEveryCall) {
    MapManager& m = Manager();
    Mode random = MakeMode(false, true, false);
    ChooseMode(m, random);
    auto source = std::make_unique<platform::ScriptedRandomSource>(std::initializer_list<double>{2, 0, 1});
    // Ownership of the source moves to Random two lines on, so this reference is good only while
    // that source stays installed.
    platform::ScriptedRandomSource& script = *source;
    platform::Random::SetSource(std::move(source));
    EXPECT_EQ(m.GetLevel(), &levels_[2]);
    EXPECT_EQ(m.GetLevel(), &levels_[0]);
    EXPECT_EQ(m.GetLevel(), &levels_[1]);
    EXPECT_EQ(script.Misses(), 0);

    // A sequence with RandomLevel that ran past its end draws too.
    Mode sequence = MakeMode(true, true, false);
    ChooseMode(m, sequence);
    // Index 3 is one past the last of three levels. Within the sequence RandomLevel has no effect,
    // but past its end the scripted 1 picks the second level, not the fallback to the first.
    m.currentIndex = 3;
    script.Push(1);
    EXPECT_EQ(m.GetLevel(), &levels_[1]);
    EXPECT_EQ(script.Remaining(), 0u);
}

// IsLastLevel is still false while the third level is being played. It turns true only when
// AddIndex has raised the index to 3, the number of levels, so a caller has to ask after AddIndex,
// not before.
TEST_F(MapManagerTest, AThreeLevelSequenceEndsAfterThreeEscapes) {
    MapManager& m = Manager();
    Mode story = MakeMode(true, false, false);
    ChooseMode(m, story);
    EXPECT_TRUE(m.IsOnerun());
    for (int escape = 0; escape < 3; ++escape) {
        EXPECT_EQ(m.GetLevel(), &levels_[escape]);
        EXPECT_FALSE(m.IsLastLevel());
        m.AddIndex();
    }
    EXPECT_EQ(m.currentIndex, 3);
    EXPECT_TRUE(m.IsLastLevel());
    EXPECT_EQ(m.GetLevel(), &levels_[0]) << "a fourth run falls back to the first level";
}

TEST_F(MapManagerTest, ModeQueriesWithoutAModeAndOutsideSequences) {
    MapManager& m = Manager();
    ChooseLevel(m, single_);
    m.AddIndex();
    EXPECT_EQ(m.currentIndex, 0);
    EXPECT_FALSE(m.ApplyMode());
    EXPECT_FALSE(m.IsOnerun());
    EXPECT_FALSE(m.IsLastLevel());

    Mode plain = MakeMode(false, false, false);
    ChooseMode(m, plain);
    m.AddIndex();
    EXPECT_EQ(m.currentIndex, 0) << "only sequence modes advance";
}

// GetLevel goes by isMode and returns the chosen level, while ApplyMode and AddIndex go by
// currentMode, which still points at the hard sequence. The index therefore moves from 0 to 1 even
// though a single level is being played.
TEST_F(MapManagerTest, ALevelChosenAfterAHardSequenceStillCountsAsHard) {
    MapManager& m = Manager();
    Mode hell = MakeMode(true, false, true);
    ChooseMode(m, hell);
    ChooseLevel(m, single_);
    EXPECT_EQ(m.GetLevel(), &single_);
    EXPECT_TRUE(m.ApplyMode());
    m.AddIndex();
    EXPECT_EQ(m.currentIndex, 1);
}

// The record belongs to the manager and lists no levels, so GetLevel has nothing to pick from and
// falls back to choosedLvl although isMode is set.
TEST_F(MapManagerTest, TheHardModeRecordHasNoLevelsSoTheChosenLevelIsKept) {
    MapManager& m = Manager();
    ChooseLevel(m, single_);
    const Mode& hard = m.SetHardModeRecord();
    EXPECT_TRUE(m.isMode);
    EXPECT_EQ(m.currentMode, &hard);
    EXPECT_TRUE(hard.HardMode);
    EXPECT_FALSE(hard.OneRun || hard.RandomLevel);
    EXPECT_TRUE(hard.LevelsIncluded.empty() && hard.Name.empty());
    EXPECT_TRUE(m.ApplyMode());
    // Loading another run with this record current: play the chosen level again.
    EXPECT_EQ(m.GetLevel(), &single_);

    // A copy (a template being instantiated) owns its own record.
    MapManager copy(m);
    ASSERT_NE(copy.currentMode, nullptr);
    // The copy's pointer must lead to its own record. If it kept the address of the original's, it
    // would dangle once the original is destroyed.
    EXPECT_NE(copy.currentMode, &hard);
    EXPECT_TRUE(copy.currentMode->HardMode);
}

/// Real scenes: the menu (0) and the run (1) each hold a MapManager.
class MapManagerScenesTest : public EngineTest {
protected:
    MapManagerScenesTest() {
        auto build = [](platform::Scene& scene) {
            scene.CreateObject("Managers");
            scene.CreateObject("MapManager").AddComponent<MapManager>();
        };
        engine_.RegisterScene(0, "menu", build);
        engine_.RegisterScene(1, "run", build);
    }
    // Looks among the roots of the given scene only. The surviving instance lives in the
    // persistent scene, so a null result means that the scene's own MapManager is gone.
    MapManager* InScene(const platform::Scene& scene) const {
        platform::GameObject* object = scene.FindRoot("MapManager");
        return object ? object->GetComponent<MapManager>() : nullptr;
    }
};

TEST_F(MapManagerScenesTest, TheMenuSceneReplacesTheInstanceAndRunScenesKeepIt) {
    engine_.LoadSceneNow(0);
    MapManager* menu = MapManager::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(&menu->gameObject().scene()->engine().persistentScene(), menu->gameObject().scene());
    // The handle shows whether the object still exists, which the plain pointer cannot do once the
    // old instance is destroyed.
    auto menuHandle = menu->handle<MapManager>();
    Level chosen;
    menu->choosedLvl = &chosen;

    // Two runs in a row: the run scene's own MapManager gives way.
    for (int run = 0; run < 2; ++run) {
        engine_.LoadSceneNow(1);
        EXPECT_EQ(MapManager::Instance(), menu);
        // The newcomer is removed by the time a frame has run, so its absence is checked after
        // one; Instance already has to be right before it.
        Frames(1);
        EXPECT_EQ(InScene(engine_.activeScene()), nullptr) << "the newcomer destroyed itself";
        EXPECT_NE(engine_.activeScene().FindRoot("Managers"), nullptr);
        ASSERT_TRUE(menuHandle);
        // State is changed on the survivor in each run. Two runs bring the index from 0 to 2,
        // which would not add up if a run scene had put its own instance in place.
        menu->currentIndex += 1;
        menu->saved = true;
    }
    EXPECT_EQ(MapManager::Instance()->currentIndex, 2);
    EXPECT_EQ(MapManager::Instance()->choosedLvl, &chosen);

    // Back to the menu: the newcomer takes over with fresh state.
    engine_.LoadSceneNow(0);
    MapManager* fresh = MapManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, menu);
    EXPECT_EQ(fresh->currentIndex, 0);
    EXPECT_FALSE(fresh->saved);
    EXPECT_EQ(fresh->choosedLvl, nullptr);
    Frames(1);
    EXPECT_FALSE(menuHandle) << "the old instance is gone";
    EXPECT_EQ(MapManager::Instance(), fresh);
    engine_.LoadSceneNow(1);
    Frames(1);
    EXPECT_EQ(MapManager::Instance(), fresh);
}

// Without a survivor from the menu, the first run scene's MapManager takes the role, and the one
// in the second run scene gives way to it.
TEST_F(MapManagerScenesTest, ARunSceneWithoutALiveInstanceKeepsItsOwn) {
    engine_.LoadSceneNow(1);
    MapManager* own = MapManager::Instance();
    ASSERT_NE(own, nullptr);
    Frames(1);
    EXPECT_EQ(MapManager::Instance(), own);
    engine_.LoadSceneNow(1);
    Frames(1);
    EXPECT_EQ(MapManager::Instance(), own);
}

/// Counts its wake-ups, to see that every object of a scene file wakes.
class WakeProbe final : public platform::Component {
public:
    // The counter is shared by every probe and lives as long as the program, so a test sets it to
    // 0 before loading its scene.
    static inline int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};

TEST(MapManagerContent, NostalgiaIsConfiguredByRecordIdAndTheSceneStillWakes) {
    TempDataDir dir;
    dir.Write("records/levels/childhood.json", R"({"Name": "Childhood"})");
    // The MapManager leaves the scene for the survivors while the scene wakes;
    // the objects after it must wake all the same.
    dir.Write("scenes/menu.json", R"({"objects": [{"name": "MapManager",
        "components": [{"type": "MapManager", "nostalgia": "childhood"}]},
        {"name": "Lamp", "components": [{"type": "WakeProbe"}]}, {"name": "Door", "components": [{"type": "WakeProbe"}]}]})");
    // Scene files name components by type, so each type has to be registered before the scene is
    // built from its file.
    platform::ComponentRegistry::Instance().Register<WakeProbe>("WakeProbe");
    WakeProbe::awakened = 0;
    platform::ContentLibrary library(dir.path());
    RegisterContentRecords(library);
    RegisterWorldComponents();
    ASSERT_THAT(library.LoadRecords(), ::testing::IsEmpty());
    platform::ContentLibrary::SetInstance(&library);
    platform::Log::SetQuiet(true);
    {
        // The engine has a scope of its own so that it is destroyed while the library its scene
        // builder refers to is still alive. The check after the block needs it gone as well.
        platform::Engine engine;
        engine.RegisterScene(0, "menu", [&library](platform::Scene& s) { library.BuildScene("menu", s); });
        engine.LoadSceneNow(0);
        ASSERT_NE(MapManager::Instance(), nullptr);
        EXPECT_EQ(MapManager::Instance()->nostalgia.get(), library.FindRecord<Level>("childhood"));
        // Lamp and Door stand after the MapManager in the file and carry one probe each, so 2
        // means that neither was skipped.
        EXPECT_EQ(WakeProbe::awakened, 2);
    }
    EXPECT_EQ(MapManager::Instance(), nullptr) << "gone with its engine";
    // The library is a local object, so the shared pointer to it is cleared before it goes out of
    // scope.
    platform::ContentLibrary::SetInstance(nullptr);
}

} // namespace
} // namespace quillmere::testing
