#pragma once

#include "content/InteractionType.h"
#include "content/Item.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/Sprite.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmere {

/// One kind of furniture a furniture spot can become (data/records/furniture/).
struct Furniture final {
    /// Becomes the spot object's name when the spot renames itself.
    std::string indexName;
    /// Looks of this kind; one is picked at random. Must not be empty.
    std::vector<platform::AssetRef<platform::Sprite>> sprite;
    /// Carried by the record; nothing reads it.
    bool interactable = false;
    /// Mirror the sprite horizontally with a 49 % chance.
    bool randomFacing = false;
    /// Written into the spot's interaction, if it has one.
    InteractionType interactIndex = InteractionType::DebugLog;
    /// What looting can yield; earlier entries are likelier (weight 1/(i+1)).
    std::vector<platform::RecordRef<Item>> loot;
    /// Chance (as in Randomizer::ChancesProc) that looting yields an item: 101 is always.
    std::int32_t lootChances = 101;
    bool hasCollider = false;
    bool hasShadow = true;
    /// Size of the spot's box collider, world units.
    glm::vec2 size{0.0f, 0.0f};
    /// Offset of the box collider from the spot's origin, world units.
    glm::vec2 offset{0.0f, 0.0f};

    static void Describe(platform::FieldSet<Furniture>& f);
};

} // namespace quillmere
