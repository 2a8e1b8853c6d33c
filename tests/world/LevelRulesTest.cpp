/*
 * Checks which levels are refused, how each refusal is worded, and what the house does with a
 * refused level. LevelProblems takes a level and a source name and returns one message per broken
 * rule, so an empty list means the level can be built. Build applies the same rules: it logs the
 * problem and turns to the default level, or leaves the house empty when that one is no good
 * either. Furniture records get a similar check across a whole library.
 */
#include "HouseFixture.h"

#include "content/ContentRecords.h"
#include "content/Furniture.h"
#include "platform/Log.h"
#include "world/LevelRules.h"

namespace quillmere::testing {
namespace {

using platform::Log;

TEST_F(HouseTest, LevelRulesNameTheFieldOfEveryBrokenRule) {
    RoomOptions bare;
    bare.floorfill = false;
    const platform::TemplateRef noFloorfill = MakeRoomTemplate("rooms/Bare", bare);
    // Each case breaks one field of a fresh 2 x 2 level. The change is a plain function pointer,
    // which a lambda converts to only without captures, so the template without a marker is passed
    // in as an argument.
    struct Case {
        const char* what;
        void (*change)(Level&, const platform::TemplateRef&);
        const char* expected;
    };
    const Case cases[] = {
        {"no floorfill", [](Level& l, const platform::TemplateRef& t) { l.roomPrefabs = {t}; },
         "x.json: field 'roomPrefabs[0]': start room template \"rooms/Bare\" has no \"floorfill\" marker"},
        {"no rooms", [](Level& l, const platform::TemplateRef&) { l.roomPrefabs.clear(); }, "field 'roomPrefabs'"},
        {"no set piece", [](Level& l, const platform::TemplateRef&) { l.setpices.clear(); }, "field 'setpices'"},
        {"too many set pieces", [](Level& l, const platform::TemplateRef&) { l.setpices.resize(5, l.setpices[0]); },
         "field 'setpices': 5 set pieces for 4 rooms"},
        {"flat grid", [](Level& l, const platform::TemplateRef&) { l.gridSize = {3, 0}; }, "field 'gridSize'"},
        {"huge grid", [](Level& l, const platform::TemplateRef&) { l.gridSize = {300, 300}; },
         "field 'gridSize': the grid may have at most 64 rooms a side, not 300 x 300"},
        {"endless grid", [](Level& l, const platform::TemplateRef&) { l.gridSize = {2147483647, 1}; },
         "field 'gridSize': the grid may have at most 64 rooms a side"},
        {"long column",
         [](Level& l, const platform::TemplateRef&) {
             l.generateSingly = true;
             // 65 copies of one template are one over the limit. The 2 x 2 grid plays no part,
             // because a single column is measured by its templates.
             l.roomPrefabs.resize(65, l.roomPrefabs[0]);
         },
         "field 'roomPrefabs': a single column may have at most 64 rooms, not 65"},
        {"no escape", [](Level& l, const platform::TemplateRef&) { l.escapeObjectPrefab = {}; },
         "field 'escapeObjectPrefab': no escape object is set"},
    };
    Level good = GridLevel(2, 2);
    EXPECT_TRUE(LevelProblems(good, "x.json").empty());
    Level column = GridLevel(0, 0);
    column.generateSingly = true;
    EXPECT_TRUE(LevelProblems(column, "x.json").empty()) << "a single column needs no grid";
    for (const Case& c : cases) {
        Level level = GridLevel(2, 2);
        c.change(level, noFloorfill);
        std::vector<std::string> problems = LevelProblems(level, "x.json");
        // Exactly one message is wanted: a broken rule must not set off others. The 3 x 0 grid has
        // no rooms, for example, yet its set piece is not reported as one too many.
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
}

TEST_F(HouseTest, ABrokenLevelIsRefusedAndTheDefaultLevelBuilt) {
    Level broken = GridLevel(0, 3);
    Level fallback = GridLevel(1, 2);
    Build(&broken, &fallback);
    EXPECT_TRUE(Log::Contains("Level refused: (level made in code): field 'gridSize'", platform::LogLevel::Error));
    // The map keeps a pointer to the level it really built, not a copy, so the level has to live
    // as long as the map uses it.
    EXPECT_EQ(map_->currentLevel, &fallback);
    EXPECT_EQ(map_->roomsObjects.size(), 2u);
}

TEST_F(HouseTest, ABrokenLevelWithoutAGoodDefaultBuildsNothing) {
    Level broken = GridLevel(2, 2);
    broken.escapeObjectPrefab = {};
    Build(&broken);
    EXPECT_TRUE(Log::Contains("no escape object is set", platform::LogLevel::Error));
    EXPECT_TRUE(map_->roomsObjects.empty());
    EXPECT_EQ(houseObject_->childCount(), 0u);
    EXPECT_EQ(map_->CurrentRoom(), nullptr);
    EXPECT_FALSE(map_->IsLight());
    map_->EnableDoors(false); // nothing to act on, nothing breaks
    map_->UpdatePlayerIcon();
    map_->ShowSpecialRoom();
}

TEST_F(HouseTest, FurnitureWithoutSpritesIsReported) {
    RegisterContentRecords(library_);
    auto bare = std::make_unique<Furniture>();
    library_.AddRecord<Furniture>("empty-shelf", std::move(bare));
    auto good = std::make_unique<Furniture>();
    // One entry in the list is enough to satisfy the rule; this one has a name and no loaded
    // picture.
    good->sprite.emplace_back().name = "sprites/bed";
    library_.AddRecord<Furniture>("bed", std::move(good));
    std::vector<std::string> problems = FurnitureSpriteProblems(library_);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "records/furniture/empty-shelf.json: field 'sprite': a furniture kind needs at least one sprite");
}

} // namespace
} // namespace quillmere::testing
