#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// Kind of a timed effect on the player.
/// Content names values by name or by number.
enum class EffectType : std::int32_t {
    Speed = 0,
    Slowness = 1,
    PoisonedAntidote = 2,
    NoEntities = 3,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::EffectType> {
    static constexpr std::array values{
        std::pair{"Speed", quillmere::EffectType::Speed},
        std::pair{"Slowness", quillmere::EffectType::Slowness},
        std::pair{"PoisonedAntidote", quillmere::EffectType::PoisonedAntidote},
        std::pair{"NoEntities", quillmere::EffectType::NoEntities},
    };
};
