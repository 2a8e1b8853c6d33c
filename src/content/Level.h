#pragma once

#include "content/AdditionalData.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

/// One authored house: its room templates and grid, lighting, escape object,
/// objectives, per-run values and which entities may appear in it.
/// Read-only at run time (data/records/levels/).
struct Level final {
    /// Title of the house, also its name in the main menu.
    std::string Name;
    /// Second line under the title.
    std::string Footer;
    /// Main-menu description.
    std::string Description;
    /// Ambient music track index.
    std::int32_t ambientIndex = 0;
    /// Placed once in the start room at its "floorfill" marker.
    platform::TemplateRef escapeObjectPrefab;
    std::vector<std::string> objectives;
    /// Element 0 is the start room's template; other rooms draw from all of them.
    std::vector<platform::TemplateRef> roomPrefabs;
    /// Element 0 goes into the start room, each further one into a different other room.
    std::vector<platform::TemplateRef> setpices;
    bool isTutorial = false;
    /// One column holding every room template once, in order, instead of a grid.
    bool generateSingly = false;
    /// The start room is room 0 instead of the grid's middle room.
    bool startInCorner = false;
    bool doorsDoSound = true;
    /// World units between the origins of neighbouring rooms (both axes).
    float offset = 0.0f;
    /// Chance (as in Randomizer::ChancesProc) that a room is lit: 101 always, 0 or 1 never.
    std::int32_t lightScale = 0;
    /// Columns (x) and rows (y) of the room grid.
    glm::ivec2 gridSize{0, 0};
    std::vector<AdditionalData> additionalData;
    // The entities the director may use in this house.
    bool HappyFace = true;
    bool Persecutor = true;
    bool Ghosts = true;
    bool Watcher = true;
    bool Michael = true;
    bool Hunter = true;
    bool Mimic = true;

    static void Describe(platform::FieldSet<Level>& f);
    /// The templates building this house reads: its rooms, set pieces and
    /// escape object, each once.
    std::vector<std::string> TemplateNames() const;
};

} // namespace quillmere
