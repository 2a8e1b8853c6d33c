#pragma once

#include "content/Stat.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/Sprite.h"

#include <string>
#include <vector>

namespace quillmere {

/// A perk bought in the shop and equipped into a perk slot; each of its stats
/// changes one tuning field when a run starts (data/records/perks/).
struct Perk final {
    std::string Name;
    std::string Description;
    platform::AssetRef<platform::Sprite> icon;
    std::vector<Stat> stats;

    static void Describe(platform::FieldSet<Perk>& f);
};

} // namespace quillmere
