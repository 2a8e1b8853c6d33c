/*
 * Looks through loaded records and templates for combinations that break the content rules, and
 * returns each as one formatted text. FurnitureProblems runs two checks over the whole library,
 * key chests and loot tables, then two for each level, run values and door markers. The checks
 * share only the problem list they append to, and they carry on after a finding so that one run
 * can report several.
 */
#include "world/FurnitureRules.h"

#include "content/AdditionalData.h"
#include "content/Furniture.h"
#include "content/Level.h"
#include "platform/GameObject.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Prototype.h"
#include "world/Chest.h"
#include "world/Door.h"
#include "world/Number.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace quillmere {

namespace {

namespace fs = std::filesystem;
using platform::ContentError;
using platform::GameObject;

// Pairs a door's child name with the marker looked up in the room beyond it, which lies on the
// opposite side: going up means arriving at the bottom.
struct DoorSide {
    const char* door;
    const char* marker;
    bool vertical; ///< up/down: needs more than one row
};
constexpr DoorSide kSides[] = {
    {"up", "spawn-down", true}, {"down", "spawn-up", true}, {"left", "spawn-right", false}, {"right", "spawn-left", false}};

void Walk(const GameObject& object, const std::function<void(const GameObject&)>& visit) {
    visit(object);
    for (const auto& child : object.children()) Walk(*child, visit);
}

/// The path of an object inside its template, as content names it.
std::string PathIn(const GameObject& object) {
    std::string path;
    // Names are put in front while climbing, and the loop stops at the root, whose name is left
    // out: box under shelf under the root gives "shelf/box", and the root itself gives "/".
    for (const GameObject* o = &object; o && o->parent(); o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path.empty() ? "/" : path;
}

// Names are paths below the templates folder without the extension, with forward slashes on every
// platform: templates/rooms/hall.json becomes "rooms/hall". A missing folder gives an empty list.
std::vector<std::string> TemplateNames(const platform::ContentLibrary& library) {
    std::vector<std::string> names;
    const fs::path root = fs::path(library.dataDir()) / "templates";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path relative = fs::relative(entry.path(), root, ec);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    // Directory iteration has no defined order; sorting keeps the problem list the same from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
}

void CheckKeyChests(platform::ContentLibrary& library, std::vector<std::string>& problems) {
    for (const std::string& name : TemplateNames(library)) {
        const platform::Prototype* prototype = nullptr;
        try {
            prototype = &library.GetTemplate(name);
        } catch (const ContentError&) {
            continue; // the template check already reports it
        }
        Walk(prototype->root(), [&](const GameObject& object) {
            std::vector<Chest*> chests;
            object.GetComponents(chests);
            for (const Chest* chest : chests) {
                if (chest->isCodeLocked || !chest->key.id.empty()) continue;
                problems.push_back(ContentError::Format("templates/" + name + ".json", PathIn(object), "Chest", "key",
                                                        "a chest opened by a key needs a key item (or isCodeLocked)"));
            }
        });
    }
}

// Only the four kinds tested here need loot; a new kind that hands out loot has to be added to the
// condition to be checked.
void CheckLootTables(const platform::ContentLibrary& library, std::vector<std::string>& problems) {
    for (const Furniture* furniture : library.Records<Furniture>()) {
        const InteractionType kind = furniture->interactIndex;
        const bool lootable = kind == InteractionType::Loot || kind == InteractionType::Bookshelf ||
                              kind == InteractionType::Angel || kind == InteractionType::Painting;
        if (!lootable || !furniture->loot.empty()) continue;
        problems.push_back(ContentError::Format("records/furniture/" + library.IdOf(furniture) + ".json", "", "", "loot",
                                                "a furniture kind that hands out loot needs at least one item in its loot table"));
    }
}

/// Run values that the objects of a template read, with where they are read.
struct ValueUse {
    std::string name;
    std::string where;
};

// Appends to the list, so one list can gather a whole level's uses. A reference without a
// prototype adds nothing. Only code-locked chests contribute, with one entry for each name in
// Chest::kCodeValues.
void CollectValueUses(const platform::TemplateRef& ref, std::vector<ValueUse>& uses) {
    const platform::Prototype* prototype = ref.get();
    if (!prototype) return;
    Walk(prototype->root(), [&](const GameObject& object) {
        const std::string where = "template \"" + ref.name + "\", object \"" + PathIn(object) + "\"";
        std::vector<Chest*> chests;
        object.GetComponents(chests);
        for (const Chest* chest : chests) {
            if (!chest->isCodeLocked) continue;
            for (const char* value : Chest::kCodeValues) uses.push_back({value, "the code lock of " + where});
        }
        if (const Number* number = object.GetComponent<Number>()) uses.push_back({number->key, "the number display of " + where});
    });
}

// Works in two passes: it first gathers the names the level defines, then compares every use
// against them. The names must be complete before the second pass, or a value defined later in the
// list would be reported as absent.
void CheckLevelValues(const Level& level, const std::string& file, std::vector<std::string>& problems) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < level.additionalData.size(); ++i) {
        const AdditionalData& value = level.additionalData[i];
        names.insert(value.Name);
        if (value.StartType == AdditionalDataStartType::RandomCode && (value.Value < 1 || value.Value > 9))
            problems.push_back(ContentError::Format(file, "", "", "additionalData[" + std::to_string(i) + "].Value",
                                                    "a RandomCode value is a digit count from 1 to 9, not " +
                                                        std::to_string(value.Value)));
    }
    std::vector<ValueUse> uses;
    for (const auto& room : level.roomPrefabs) CollectValueUses(room, uses);
    for (const auto& piece : level.setpices) CollectValueUses(piece, uses);
    CollectValueUses(level.escapeObjectPrefab, uses);
    std::set<std::string> reported;
    for (const ValueUse& use : uses) {
        // The insert fails for a name and place already reported, so a template listed twice among
        // the rooms does not repeat its problems.
        if (names.count(use.name) || !reported.insert(use.name + "|" + use.where).second) continue;
        problems.push_back(ContentError::Format(file, "", "", "additionalData",
                                                use.where + " reads the run value \"" + use.name +
                                                    "\", which this level does not have"));
    }
}

// For each side door in a room template, works out which templates may lie behind it and asks each
// for the matching marker. A child named after a side but without a Door component does not count.
void CheckDoorMarkers(const Level& level, const std::string& file, std::vector<std::string>& problems) {
    const auto& rooms = level.roomPrefabs;
    const bool singly = level.generateSingly;
    for (std::size_t from = 0; from < rooms.size(); ++from) {
        const platform::Prototype* source = rooms[from].get();
        if (!source) continue;
        for (const DoorSide& side : kSides) {
            const GameObject* door = source->root().FindChild(side.door);
            if (!door || !door->GetComponent<Door>()) continue;
            // Which templates can stand on the other side of this door.
            std::vector<std::size_t> targets;
            if (singly) {
                if (!side.vertical) continue; // one column: no left or right neighbours
                const bool up = std::string(side.door) == "up";
                // In a column the list order is the house order, upwards: with three templates,
                // the up door of 1 is checked against 2 and its down door against 0. The up door
                // of 2 and the down door of 0 get no target.
                if (up && from + 1 < rooms.size()) targets.push_back(from + 1);
                if (!up && from > 0) targets.push_back(from - 1);
            } else {
                // In a grid any template can be the neighbour, the door's own included, so all are
                // targets. A grid 1 wide and 3 high has no left or right neighbours, so only its
                // up and down doors are checked.
                const int across = side.vertical ? level.gridSize.y : level.gridSize.x;
                if (across < 2) continue;
                for (std::size_t to = 0; to < rooms.size(); ++to) targets.push_back(to);
            }
            for (std::size_t to : targets) {
                const platform::Prototype* target = rooms[to].get();
                if (!target || target->root().FindChild(side.marker)) continue;
                problems.push_back(ContentError::Format(
                    file, "", "", "roomPrefabs[" + std::to_string(to) + "]",
                    std::string("the \"") + side.door + "\" door of room template \"" + rooms[from].name +
                        "\" can lead into room template \"" + rooms[to].name + "\", which has no \"" + side.marker +
                        "\" entry marker"));
            }
        }
    }
}

} // namespace

std::vector<std::string> FurnitureProblems(platform::ContentLibrary& library) {
    std::vector<std::string> problems;
    CheckKeyChests(library, problems);
    CheckLootTables(library, problems);
    for (const Level* level : library.Records<Level>()) {
        const std::string file = "records/levels/" + library.IdOf(level) + ".json";
        CheckLevelValues(*level, file, problems);
        CheckDoorMarkers(*level, file, problems);
    }
    return problems;
}

// The findings are appended to the list handed in, which keeps whatever other validators have
// already put there.
void AddFurnitureRules(platform::ContentLibrary& library) {
    library.AddValidator([](platform::ContentLibrary& content, std::vector<std::string>& problems) {
        std::vector<std::string> found = FurnitureProblems(content);
        problems.insert(problems.end(), found.begin(), found.end());
    });
}

} // namespace quillmere
