/*
 * Checks the furniture rules against small data folders that hold known faults or none. A test
 * writes its JSON files with Write, then Check loads the folder into a new library and returns the
 * problems as text, which Has searches for a fragment. The component types are registered in the
 * constructor, before a template that names them is read.
 */
#include "../platform/EngineFixture.h"

#include "content/ContentRecords.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "world/FurnitureComponents.h"
#include "world/FurnitureRules.h"
#include "world/HouseComponents.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;

/// A small data folder written to disk, with one fault of each kind.
class FurnitureRulesTest : public EngineTest {
protected:
    // The process id keeps test programs running side by side out of each other's folder. A folder
    // left under the same name by an earlier run is cleared first, since stray files would be
    // loaded as content.
    FurnitureRulesTest() : root_(fs::temp_directory_path() / ("qm-furniture-rules-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        platform::RegisterPhysicsComponents();
        platform::RegisterRenderComponents();
        RegisterHouseComponents();
        RegisterFurnitureComponents();
    }
    ~FurnitureRulesTest() override { fs::remove_all(root_); }

    void Write(const std::string& relative, const std::string& text) {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement and Check can read it straight away.
        std::ofstream(file) << text;
    }

    std::vector<std::string> Check() {
        platform::ContentLibrary library(root_.string());
        // Record types must be known to the library before the load can turn files into records.
        RegisterContentRecords(library);
        library.LoadRecords();
        return FurnitureProblems(library);
    }

    static bool Has(const std::vector<std::string>& problems, const std::string& text) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(text) != std::string::npos; });
    }

    fs::path root_;
};

// The room has an "up" door but no "spawn-down", the marker a player going up would arrive at.
constexpr const char* kRoom = R"({"format": 1, "root": {"name": "Room", "components": [{"type": "Room"}], "children": [
  {"name": "up", "components": [{"type": "Door"}]},
  {"name": "spawn-up"}, {"name": "spawn-left"}, {"name": "spawn-right"}]}})";

TEST_F(FurnitureRulesTest, EachFaultIsReportedWithItsFileAndField) {
    Write("templates/rooms/Attic.json", kRoom);
    // A code-locked chest needs no key but reads run values instead. The level below supplies
    // "Red" and "Green", so "Blue" for the chest and "Yellow" for the number display are missing.
    Write("templates/setpieces/Safe.json", R"({"format": 1, "root": {"name": "Safe", "children": [
      {"name": "Chest", "components": [{"type": "Chest", "isCodeLocked": true}]},
      {"name": "Digit", "components": [{"type": "Number", "key": "Yellow"}]}]}})");
    // This chest has neither a key nor a code lock. No level refers to the template, and it is
    // checked all the same.
    Write("templates/furniture/Box.json",
          R"({"format": 1, "root": {"name": "Box", "components": [{"type": "Chest"}]}})");
    // Two rows in one column mean that the lower room's "up" door leads somewhere, and with a
    // single template in the list it can only lead into that same template. "Red" may be 0 because
    // it is a RandomNumber; the limit of 1 to 9 digits is for RandomCode.
    Write("records/levels/attic.json", R"({"format": 1, "roomPrefabs": ["rooms/Attic"], "setpices": ["setpieces/Safe"],
      "gridSize": [1, 2], "additionalData": [{"Name": "Red", "Value": 0, "StartType": "RandomNumber"},
      {"Name": "Green", "Value": 12, "StartType": "RandomCode"}]})");
    Write("records/furniture/crate.json", R"({"format": 1, "indexName": "Crate", "interactIndex": "Loot"})");
    Write("records/furniture/stool.json", R"({"format": 1, "indexName": "Stool"})");

    const std::vector<std::string> problems = Check();
    EXPECT_TRUE(Has(problems, "templates/furniture/Box.json: object '/', component 'Chest', field 'key'")) << problems.size();
    EXPECT_TRUE(Has(problems, "records/levels/attic.json: field 'additionalData[1].Value': a RandomCode value is a "
                              "digit count from 1 to 9, not 12"));
    EXPECT_TRUE(Has(problems, "reads the run value \"Blue\", which this level does not have"));
    EXPECT_TRUE(Has(problems, "the number display of template \"setpieces/Safe\", object \"Digit\" reads the run value "
                              "\"Yellow\""));
    // "Red" is defined by the level, so no complaint about a missing value may name it.
    EXPECT_FALSE(Has(problems, "\"Red\", which"));
    EXPECT_TRUE(Has(problems, "records/furniture/crate.json: field 'loot'"));
    EXPECT_FALSE(Has(problems, "stool.json")) << "a kind that is not looted needs no loot";
    EXPECT_TRUE(Has(problems, "records/levels/attic.json: field 'roomPrefabs[0]': the \"up\" door of room template "
                              "\"rooms/Attic\" can lead into room template \"rooms/Attic\", which has no \"spawn-down\""));
    for (const std::string& p : problems) SCOPED_TRACE(p);
}

TEST_F(FurnitureRulesTest, SoundContentHasNoProblems) {
    Write("templates/rooms/Attic.json", R"({"format": 1, "root": {"name": "Room", "components": [{"type": "Room"}],
      "children": [{"name": "up", "components": [{"type": "Door"}]}, {"name": "spawn-down"}]}})");
    // The key is given by the name of the record's file, key.json; the IndexName inside is "Key"
    // with a capital.
    Write("templates/furniture/Box.json",
          R"({"format": 1, "root": {"name": "Box", "components": [{"type": "Chest", "key": "key"}]}})");
    Write("records/items/key.json", R"({"format": 1, "IndexName": "Key"})");
    // 9 is the highest digit count allowed, so this also pins the upper end of the range.
    Write("records/levels/attic.json", R"({"format": 1, "roomPrefabs": ["rooms/Attic"], "gridSize": [3, 1],
      "additionalData": [{"Name": "Red", "Value": 9, "StartType": "RandomCode"}]})");
    const std::vector<std::string> problems = Check();
    // Each problem becomes its own failure, so a broken rule shows its full text and not just a
    // count.
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

} // namespace
} // namespace quillmere::testing
