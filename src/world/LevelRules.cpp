/*
 * Checks a level against the limits needed to build a house from it and returns the findings as
 * texts. LevelProblems is the core: it wraps its list in a Report, hands that to the two check
 * functions, then adds the grid, column and escape object findings itself. AddLevelRules runs it
 * for every level record, followed by the sprite check over furniture records.
 */
#include "world/LevelRules.h"

#include "content/Furniture.h"
#include "content/Level.h"
#include "platform/GameObject.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Prototype.h"
#include "world/Room.h"

#include <string>

namespace quillmere {

namespace {

constexpr const char* kEntryMarkers[] = {"spawn-up", "spawn-down", "spawn-left", "spawn-right"};

// Carries the file name and the target list through the checks. Both are references to objects of
// the caller, so a Report must not outlive them; Add can be const because it changes the
// referenced list and not the Report.
struct Report {
    const std::string& file;
    std::vector<std::string>& problems;
    void Add(const std::string& field, const std::string& message) const {
        problems.push_back(platform::ContentError::Format(file, "", "", field, message));
    }
};

// An empty list ends the check, as the rest works per element. An unusable template is reported
// and skipped, while a usable one can collect several problems, one for each absent part.
void CheckRoomTemplates(const Level& level, const Report& report) {
    if (level.roomPrefabs.empty()) {
        report.Add("roomPrefabs", "needs at least one room template (element 0 is the start room)");
        return;
    }
    for (std::size_t i = 0; i < level.roomPrefabs.size(); ++i) {
        const platform::TemplateRef& ref = level.roomPrefabs[i];
        const std::string field = "roomPrefabs[" + std::to_string(i) + "]";
        const platform::Prototype* prototype = ref.get();
        if (!prototype) {
            report.Add(field, "room template \"" + ref.name + "\" cannot be used");
            continue;
        }
        const platform::GameObject& root = prototype->root();
        // Only the template at index 0 is the start room, so the marker is asked of no other.
        if (i == 0 && !root.FindChild("floorfill"))
            report.Add(field, "start room template \"" + ref.name +
                                  "\" has no \"floorfill\" marker (where the escape object goes)");
        if (!root.GetComponent<Room>()) report.Add(field, "room template \"" + ref.name + "\" has no Room component");
        for (const char* marker : kEntryMarkers) {
            if (!root.FindChild(marker))
                report.Add(field, "room template \"" + ref.name + "\" has no \"" + marker + "\" entry marker");
        }
    }
}

void CheckSetPieces(const Level& level, const Report& report) {
    if (level.setpices.empty()) {
        report.Add("setpices", "needs at least one set piece (element 0 goes into the start room)");
        return;
    }
    for (std::size_t i = 0; i < level.setpices.size(); ++i) {
        if (!level.setpices[i].get())
            report.Add("setpices[" + std::to_string(i) + "]",
                       "set piece \"" + level.setpices[i].name + "\" cannot be used");
    }
    const bool gridOk = level.generateSingly || (level.gridSize.x >= 1 && level.gridSize.y >= 1 &&
                                                 level.gridSize.x <= kMaxGridSide && level.gridSize.y <= kMaxGridSide);
    // Without a valid grid the room count means nothing: 0 x 5 would give 0 rooms and blame the
    // set pieces as well. LevelProblems reports the grid itself.
    if (!gridOk) return;
    const long long rooms = level.generateSingly ? static_cast<long long>(level.roomPrefabs.size())
                                                 : static_cast<long long>(level.gridSize.x) * level.gridSize.y;
    // A 2 x 3 grid has 6 rooms, so 6 set pieces pass and 7 are reported; in a column the count is
    // that of the room templates.
    if (static_cast<long long>(level.setpices.size()) > rooms)
        report.Add("setpices", std::to_string(level.setpices.size()) + " set pieces for " + std::to_string(rooms) +
                                   " rooms: every set piece needs a room of its own");
}

} // namespace

std::vector<std::string> LevelProblems(const Level& level, const std::string& file) {
    std::vector<std::string> problems;
    const Report report{file, problems};
    CheckRoomTemplates(level, report);
    CheckSetPieces(level, report);
    if (!level.generateSingly && (level.gridSize.x < 1 || level.gridSize.y < 1))
        report.Add("gridSize", "the grid needs at least 1 x 1 rooms, not " + std::to_string(level.gridSize.x) + " x " +
                                   std::to_string(level.gridSize.y) + " (or set generateSingly)");
    // A house is built in one frame and every room lives all run: beyond
    // these it never finishes building, or runs out of memory first.
    if (!level.generateSingly && (level.gridSize.x > kMaxGridSide || level.gridSize.y > kMaxGridSide))
        report.Add("gridSize", "the grid may have at most " + std::to_string(kMaxGridSide) + " rooms a side, not " +
                                   std::to_string(level.gridSize.x) + " x " + std::to_string(level.gridSize.y));
    // A column takes its length from the template list, not from gridSize, so the same limit
    // applies to the list: 64 templates pass, 65 are reported.
    if (level.generateSingly && level.roomPrefabs.size() > static_cast<std::size_t>(kMaxGridSide))
        report.Add("roomPrefabs", "a single column may have at most " + std::to_string(kMaxGridSide) + " rooms, not " +
                                      std::to_string(level.roomPrefabs.size()));
    // An unset name and a name that yields no prototype get different texts, and only one of the
    // two is reported.
    if (level.escapeObjectPrefab.name.empty())
        report.Add("escapeObjectPrefab", "no escape object is set");
    else if (!level.escapeObjectPrefab.get())
        report.Add("escapeObjectPrefab", "escape object \"" + level.escapeObjectPrefab.name + "\" cannot be used");
    return problems;
}

// An empty id is treated like a missing library: both fall through to the text for a level made in
// code.
std::string LevelFile(const Level& level) {
    if (platform::ContentLibrary::HasInstance()) {
        std::string id = platform::ContentLibrary::Instance().IdOf(&level);
        if (!id.empty()) return "records/levels/" + id + ".json";
    }
    return "(level made in code)";
}

std::vector<std::string> FurnitureSpriteProblems(const platform::ContentLibrary& library) {
    std::vector<std::string> problems;
    for (const Furniture* furniture : library.Records<Furniture>()) {
        if (!furniture->sprite.empty()) continue;
        const std::string file = "records/furniture/" + library.IdOf(furniture) + ".json";
        problems.push_back(platform::ContentError::Format(file, "", "", "sprite", "a furniture kind needs at least one sprite"));
    }
    return problems;
}

// The lambda captures nothing and takes the library as its argument, so it reads the content being
// checked at that time.
void AddLevelRules(platform::ContentLibrary& library) {
    library.AddValidator([](platform::ContentLibrary& content, std::vector<std::string>& problems) {
        for (const Level* level : content.Records<Level>()) {
            std::vector<std::string> found = LevelProblems(*level, "records/levels/" + content.IdOf(level) + ".json");
            problems.insert(problems.end(), found.begin(), found.end());
        }
        std::vector<std::string> furniture = FurnitureSpriteProblems(content);
        problems.insert(problems.end(), furniture.begin(), furniture.end());
    });
}

} // namespace quillmere
