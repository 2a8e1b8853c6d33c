// The content rules of the Host and the hazards, on the shipped data and on
// a copy of it with the faults a designer could make.
#include "../content/TempDataDir.h"
#include "../platform/EngineFixture.h"

#include "app/Registration.h"
#include "entities/HostRules.h"
#include "platform/content/ContentLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace quillmere::testing {
namespace {

// Runs the content rules over one data directory. Component types are registered before the
// records load, and the library is the global instance while both loading and checking run. The
// instance is cleared before returning because the library is a local and would otherwise leave a
// dangling pointer behind.
std::vector<std::string> Problems(const std::string& data) {
    platform::ContentLibrary library(data);
    RegisterEverything(library);
    platform::ContentLibrary::SetInstance(&library);
    library.LoadRecords();
    std::vector<std::string> problems = HostProblems(library);
    platform::ContentLibrary::SetInstance(nullptr);
    return problems;
}

// Both fragments must occur in the same problem, so a file named by one message and a rule named
// by another do not count as a match.
bool Mentions(const std::vector<std::string>& problems, const std::string& a, const std::string& b) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
        return p.find(a) != std::string::npos && p.find(b) != std::string::npos;
    });
}

class HostRulesTest : public EngineTest {};

TEST_F(HostRulesTest, TheShippedContentKeepsThem) { EXPECT_EQ(Problems(QUILLMERE_SOURCE_DIR "/data"), std::vector<std::string>{}); }

TEST_F(HostRulesTest, AnUntaggedHostAnUntaggedPracticeSpawnerAndNoBossTrackAreNamed) {
    TempDataDir dir;
    std::filesystem::copy(QUILLMERE_SOURCE_DIR "/data", dir.path(), std::filesystem::copy_options::recursive);
    // Rewrites one JSON file of the temporary copy. The parse's input stream is a temporary that
    // closes at the end of its statement, before the output stream truncates the same file.
    const auto edit = [&](const std::string& relative, const std::function<void(nlohmann::ordered_json&)>& change) {
        const std::string file = dir.path() + "/" + relative;
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(std::ifstream(file));
        change(j);
        std::ofstream(file) << j.dump(2);
    };
    edit("templates/entities/Host.json", [](auto& j) { j["root"].erase("tag"); });
    edit("templates/entities/PracticeSpawner.json", [](auto& j) { j["root"].erase("tag"); });
    edit("templates/shell/Audio.json", [](auto& j) {
        auto& list = j["root"]["components"][0]["musicList"];
        // Keeps tracks 0 to 6, so index 7 is the first one missing.
        list.erase(list.begin() + 7, list.end());
    });
    const std::vector<std::string> problems = Problems(dir.path());
    EXPECT_TRUE(Mentions(problems, "templates/entities/Host.json", "tagged \"Host\"")) << ::testing::PrintToString(problems);
    // The tag was removed from PracticeSpawner.json, but the problem is expected under the room
    // template.
    EXPECT_TRUE(Mentions(problems, "templates/rooms/TutorialPractice.json", "tagged \"Spawner\""));
    EXPECT_TRUE(Mentions(problems, "templates/shell/Audio.json", "track 7"));
    // Three faults give exactly three problems, so none is reported twice or drags in another.
    EXPECT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
}

} // namespace
} // namespace quillmere::testing
