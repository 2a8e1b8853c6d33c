#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// Which escape cut-scene plays when the player leaves the house.
/// Content names values by name or by number.
enum class EscapeCutscene : std::int32_t {
    Pentagram = 0,
    Ladder = 1,
    BackyardPortal = 2,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::EscapeCutscene> {
    static constexpr std::array values{
        std::pair{"Pentagram", quillmere::EscapeCutscene::Pentagram},
        std::pair{"Ladder", quillmere::EscapeCutscene::Ladder},
        std::pair{"BackyardPortal", quillmere::EscapeCutscene::BackyardPortal},
    };
};
