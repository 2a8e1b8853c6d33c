/*
 * Builds the game's own levels and modes and checks the houses that come out. Each test sets its
 * choice, if it has one, on the MapManager and then calls Run, which starts a new scene, creates
 * the player and the house, and returns the finished Map. The manager outlives scenes, so a choice
 * made before Run still holds in the new one.
 */
#include "content/SharedContentFixture.h"

#include "content/ContentRecords.h"
#include "content/Level.h"
#include "content/Mode.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "player/Player.h"
#include "world/HouseComponents.h"
#include "world/LevelRules.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/Room.h"

#include <set>

namespace quillmere::testing {
namespace {

/// The game's own levels, modes and house template under data/.
class HouseDataTest : public SharedContentTest {
protected:
    /// A run scene of the house template and a player, built from the manager's choice.
    Map& Run() {
        engine_.CreateEmptyScene(1, "run");
        platform::GameObject& player = engine_.activeScene().CreateObject("Player");
        player.AddComponent<Player>();
        engine_.Instantiate(library_.GetTemplate("house/House"));
        // The house builds when it starts, so these frames must pass before the Map can be looked
        // at.
        Frames(2);
        return *Map::Instance();
    }
    MapManager& Manager() {
        // A manager that already exists is reused, so repeated calls keep the choice and the place
        // in the mode.
        if (!MapManager::Instance()) engine_.activeScene().CreateObject("MapManager").AddComponent<MapManager>();
        return *MapManager::Instance();
    }
};

TEST_F(HouseDataTest, EveryLevelKeepsTheAuthoringRulesAndBuilds) {
    const std::vector<const Level*> levels = library_.Records<Level>();
    ASSERT_GE(levels.size(), 4u);
    std::set<int> sizes;
    std::set<int> lighting;
    for (const Level* level : levels) {
        const std::string id = library_.IdOf(level);
        SCOPED_TRACE(id);
        EXPECT_EQ(LevelProblems(*level, LevelFile(*level)), std::vector<std::string>{});
        Manager().choosedLvl = level;
        Map& map = Run();
        // A level that generates singly builds one room for each entry in its list. Otherwise the
        // grid decides: 3 by 3 gives 9 rooms however many templates are listed.
        const std::size_t rooms = level->generateSingly ? level->roomPrefabs.size()
                                                        : static_cast<std::size_t>(level->gridSize.x * level->gridSize.y);
        EXPECT_EQ(map.roomsObjects.size(), rooms);
        EXPECT_EQ(map.mapCells.size(), rooms);
        EXPECT_EQ(map.currentLevel, level);
        EXPECT_TRUE(map.IsLight());
        EXPECT_EQ(map.title->text, level->Name);
        sizes.insert(static_cast<int>(rooms));
        lighting.insert(level->lightScale);
    }
    // Sets keep different values only, so this asks for variety among the levels: at least three
    // house sizes and three light scales.
    EXPECT_GE(sizes.size(), 3u);
    EXPECT_GE(lighting.size(), 3u);
    const Level* tutorial = library_.FindRecord<Level>("tutorial");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isTutorial);
}

TEST_F(HouseDataTest, ASequenceModePlaysItsLevelsInOrder) {
    const Mode* story = library_.FindRecord<Mode>("story");
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->LevelsIncluded.size(), 3u);
    EXPECT_TRUE(story->OneRun);
    Manager().currentMode = story;
    Manager().isMode = true;
    // The position in the sequence lives in the manager and not in the scene, so AddIndex after
    // one run decides which level the next Run builds. IsLastLevel is asked after the third step.
    for (std::size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(Run().currentLevel, story->LevelsIncluded[n].get()) << n;
        Manager().AddIndex(); // the escape
    }
    EXPECT_TRUE(Manager().IsLastLevel());
}

TEST_F(HouseDataTest, ARandomLevelModeBuildsLevelsOfItsSet) {
    const Mode* random = library_.FindRecord<Mode>("random");
    ASSERT_NE(random, nullptr);
    EXPECT_TRUE(random->RandomLevel);
    Manager().currentMode = random;
    Manager().isMode = true;
    std::set<const Level*> seen;
    // Twelve runs make a chance repeat unlikely to fail the test: with two equally likely levels,
    // twelve alike would come up about once in 2048 tries.
    for (int n = 0; n < 12; ++n) {
        const Level* built = Run().currentLevel;
        bool inSet = false;
        // Levels are compared by address, so the built level must be the very record the mode
        // refers to and not an equal copy.
        for (const auto& ref : random->LevelsIncluded) inSet = inSet || ref.get() == built;
        EXPECT_TRUE(inSet);
        seen.insert(built);
    }
    EXPECT_GE(seen.size(), 2u);
}

TEST_F(HouseDataTest, WithoutAChoiceTheHouseBuildsTheDefaultLevel) {
    Map& map = Run();
    EXPECT_EQ(map.currentLevel, library_.FindRecord<Level>("tutorial"));
    EXPECT_EQ(map.roomsObjects.size(), 3u); // start, practice, exit
}

TEST_F(HouseDataTest, TheArrivalPortalEffectEndsOnItsOwn) {
    Run();
    const auto portals = [this] {
        int found = 0;
        // Objects queued for removal can still be among the roots, so they are left out of the
        // count.
        for (const auto& root : engine_.activeScene().roots()) found += root->name() == "ArrivalPortal" && !root->destroyed();
        return found;
    };
    EXPECT_EQ(portals(), 1);
    Map::Instance()->GoToStart(); // sent back to the start: one more portal
    EXPECT_EQ(portals(), 2);
    Frames(200); // 4 s
    EXPECT_EQ(portals(), 0);
}

} // namespace
} // namespace quillmere::testing
