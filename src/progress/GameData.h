#pragma once

#include "platform/JsonRecord.h"

#include <cstdint>
#include <vector>

namespace quillmere {

/// The save record: everything of the player's progress that outlives a run.
/// Stored as compact JSON under the preference key "GameData", members in the
/// order below. The three lists hold positions in the managers' configured
/// lists (perks, documents, achievements), ascending and without repeats.
/// The members are listed once, in QM_JSON_RECORD below: the saved text and
/// a designer's record on the first scene's DataManager are read alike.
struct GameData final {
    std::int32_t shadowSalt = 0;
    std::vector<std::int32_t> ownedPerks;
    std::vector<std::int32_t> ownedDocs;
    bool additionalPerkSlot = false;
    std::vector<std::int32_t> ownedAchivments;

    bool operator==(const GameData&) const = default;
};

QM_JSON_RECORD(GameData, shadowSalt, ownedPerks, ownedDocs, additionalPerkSlot, ownedAchivments)

} // namespace quillmere
