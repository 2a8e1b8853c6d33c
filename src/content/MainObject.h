#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// What a decorative behaviour turns to: the player or a configured object.
/// Content names values by name or by number.
enum class MainObject : std::int32_t {
    Player = 0,
    Custom = 1,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::MainObject> {
    static constexpr std::array values{
        std::pair{"Player", quillmere::MainObject::Player},
        std::pair{"Custom", quillmere::MainObject::Custom},
    };
};
