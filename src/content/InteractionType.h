/*
 * Defines the responses an interaction can have and the table that pairs each one with its content
 * name. The enum gives the numeric form and the EnumNames specialization the text form, so a new
 * response needs an entry in both.
 */
#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// Which response an interaction runs when the player uses it.
/// Content names values by name or by number.
enum class InteractionType : std::int32_t {
    // Furniture starts its interactIndex at this value.
    DebugLog = 0,
    Loot = 1,
    OpenAutomat = 2,
    Pickup = 3,
    Chest = 4,
    Pentagram = 5,
    Hide = 6,
    Bookshelf = 7,
    Ladder = 8,
    BackyardPortal = 9,
    Angel = 10,
    Painting = 11,
    CursedPlace = 12,
};

} // namespace quillmere

// Stands outside the namespace block and uses the qualified name, because the primary template
// belongs to quillmere::platform.
template <>
struct quillmere::platform::EnumNames<quillmere::InteractionType> {
    // The array's length is deduced from the list, so no count needs updating.
    static constexpr std::array values{
        std::pair{"DebugLog", quillmere::InteractionType::DebugLog},
        std::pair{"Loot", quillmere::InteractionType::Loot},
        std::pair{"OpenAutomat", quillmere::InteractionType::OpenAutomat},
        std::pair{"Pickup", quillmere::InteractionType::Pickup},
        std::pair{"Chest", quillmere::InteractionType::Chest},
        std::pair{"Pentagram", quillmere::InteractionType::Pentagram},
        std::pair{"Hide", quillmere::InteractionType::Hide},
        std::pair{"Bookshelf", quillmere::InteractionType::Bookshelf},
        std::pair{"Ladder", quillmere::InteractionType::Ladder},
        std::pair{"BackyardPortal", quillmere::InteractionType::BackyardPortal},
        std::pair{"Angel", quillmere::InteractionType::Angel},
        std::pair{"Painting", quillmere::InteractionType::Painting},
        std::pair{"CursedPlace", quillmere::InteractionType::CursedPlace},
    };
};
