#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// What a hazard area does each time it acts; Defalut does nothing.
/// Content names values by name or by number.
enum class AreaAction : std::int32_t {
    Defalut = 0,
    IncreasePlayerInsane = 1,
    PlayerDeath = 2,
    DestroyOnMirror = 3,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::AreaAction> {
    static constexpr std::array values{
        std::pair{"Defalut", quillmere::AreaAction::Defalut},
        std::pair{"IncreasePlayerInsane", quillmere::AreaAction::IncreasePlayerInsane},
        std::pair{"PlayerDeath", quillmere::AreaAction::PlayerDeath},
        std::pair{"DestroyOnMirror", quillmere::AreaAction::DestroyOnMirror},
    };
};
