/*
 * Names the tuning fields a perk's stats can change and pairs each with its content name. A Stat
 * combines one of these values with a float amount, and a Perk holds a list of such stats. The
 * enum and the name table are separate lists, so adding a kind means extending both.
 */
#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// Which tuning field one stat of a perk changes.
/// Content names values by name or by number.
enum class StatType : std::int32_t {
    // A default-constructed Stat has this type with value 0.
    Speed = 0,
    BatteryBreakable = 1,
    MaxInsane = 2,
    GainingInsane = 3,
    EntitiesMaxRage = 4,
    HappyFaceRage = 5,
    MirrorCooldown = 6,
    EntityIsNear = 7,
    DisableHappyFace = 8,
    UvLight = 9,
    DisableDarkEffect = 10,
    MoreShadowSalt = 11,
    DarkEffectInsaneMultiplayer = 12,
    FlashlightInner = 13,
    FlashlightOuter = 14,
    MaxEffects = 15,
    MimicDelay = 16,
    PersecutorInsane = 17,
    PersecutorHands = 18,
    // New kinds belong after this one with the next free number, 20, so that numbers already used
    // in records keep their meaning.
    Hardmode = 19,
};

} // namespace quillmere

// Must be visible before code first uses the names of StatType, since a specialization declared
// after the template was instantiated for that type is ill-formed.
template <>
struct quillmere::platform::EnumNames<quillmere::StatType> {
    // Each literal decays to a const char pointer, so names of different lengths still give pairs
    // of one type, which the deduction of the array needs.
    static constexpr std::array values{
        std::pair{"Speed", quillmere::StatType::Speed},
        std::pair{"BatteryBreakable", quillmere::StatType::BatteryBreakable},
        std::pair{"MaxInsane", quillmere::StatType::MaxInsane},
        std::pair{"GainingInsane", quillmere::StatType::GainingInsane},
        std::pair{"EntitiesMaxRage", quillmere::StatType::EntitiesMaxRage},
        std::pair{"HappyFaceRage", quillmere::StatType::HappyFaceRage},
        std::pair{"MirrorCooldown", quillmere::StatType::MirrorCooldown},
        std::pair{"EntityIsNear", quillmere::StatType::EntityIsNear},
        std::pair{"DisableHappyFace", quillmere::StatType::DisableHappyFace},
        std::pair{"UvLight", quillmere::StatType::UvLight},
        std::pair{"DisableDarkEffect", quillmere::StatType::DisableDarkEffect},
        std::pair{"MoreShadowSalt", quillmere::StatType::MoreShadowSalt},
        std::pair{"DarkEffectInsaneMultiplayer", quillmere::StatType::DarkEffectInsaneMultiplayer},
        std::pair{"FlashlightInner", quillmere::StatType::FlashlightInner},
        std::pair{"FlashlightOuter", quillmere::StatType::FlashlightOuter},
        std::pair{"MaxEffects", quillmere::StatType::MaxEffects},
        std::pair{"MimicDelay", quillmere::StatType::MimicDelay},
        std::pair{"PersecutorInsane", quillmere::StatType::PersecutorInsane},
        std::pair{"PersecutorHands", quillmere::StatType::PersecutorHands},
        std::pair{"Hardmode", quillmere::StatType::Hardmode},
    };
};
