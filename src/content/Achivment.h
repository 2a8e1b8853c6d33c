#pragma once

#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <string>

namespace quillmere {

/// An achievement, granted once by its IndexName (data/records/achievements/).
struct Achivment final {
    /// Shown on the icon and in the reader.
    std::string Name;
    /// Key the game grants it by ("truestory", "hell", ...).
    std::string IndexName;
    std::string Description;
    platform::AssetRef<platform::Sprite> Icon;

    static void Describe(platform::FieldSet<Achivment>& f);
};

} // namespace quillmere
