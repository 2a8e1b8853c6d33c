#pragma once

#include "platform/JsonRecord.h"
#include "platform/content/Fields.h"

#include <cstdint>
#include <vector>

namespace quillmere {

/// The save record: everything of the player's progress that outlives a run.
/// Stored as compact JSON under the preference key "GameData", members in the
/// order below. The three lists hold positions in the managers' configured
/// lists (perks, documents, achievements), ascending and without repeats.
struct GameData final {
    std::int32_t shadowSalt = 0;
    std::vector<std::int32_t> ownedPerks;
    std::vector<std::int32_t> ownedDocs;
    bool additionalPerkSlot = false;
    std::vector<std::int32_t> ownedAchivments;

    /// A designer may give the first scene's DataManager a record of its own.
    static void Describe(platform::FieldSet<GameData>& f);

    bool operator==(const GameData&) const = default;
};

QM_JSON_RECORD(GameData, shadowSalt, ownedPerks, ownedDocs, additionalPerkSlot, ownedAchivments)

} // namespace quillmere
