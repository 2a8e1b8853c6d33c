#pragma once

#include "content/StatType.h"
#include "platform/content/DescribedCodec.h"

namespace quillmere {

/// One change a perk makes: which tuning field and by how much (the meaning
/// of value depends on the type; the perk code applies it).
struct Stat final {
    StatType type = StatType::Speed;
    float value = 0.0f;

    static void Describe(platform::FieldSet<Stat>& f) { f.Add("type", &Stat::type).Add("value", &Stat::value); }
};

} // namespace quillmere
