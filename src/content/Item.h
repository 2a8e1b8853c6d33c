#pragma once

#include "content/ItemAction.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <string>

namespace quillmere {

/// One kind of item the player can carry (data/records/items/).
struct Item final {
    /// Name in the inventory panel and in the item list lines.
    std::string IndexName;
    /// Text in the inventory panel.
    std::string Description;
    /// Picture in the slot and on the item lying in the house.
    platform::AssetRef<platform::Sprite> Sprite;
    /// What using the item does.
    ItemAction ActionIndex = ItemAction::None;
    /// Name of the clip played on use (random pitch) and on pick-up.
    std::string Sound;

    static void Describe(platform::FieldSet<Item>& f);
};

} // namespace quillmere
