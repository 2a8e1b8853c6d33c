/*
 * Lists the save record's members by name for the field set, separately from the list used for its
 * JSON form.
 */
#include "progress/GameData.h"

namespace quillmere {

void GameData::Describe(platform::FieldSet<GameData>& f) {
    f.Add("shadowSalt", &GameData::shadowSalt).Add("ownedPerks", &GameData::ownedPerks);
    f.Add("ownedDocs", &GameData::ownedDocs).Add("additionalPerkSlot", &GameData::additionalPerkSlot);
    f.Add("ownedAchivments", &GameData::ownedAchivments);
}

} // namespace quillmere
