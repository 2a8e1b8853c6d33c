/*
 * Lists what using an item can do and gives each action its content name. Item holds one of these
 * values in ActionIndex, and a record may give it in either form: 4 and "ReduceInsane" both mean
 * ReduceInsane. Reordering the numbers would therefore change the meaning of records that use
 * them.
 */
#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// What using an item does (the use of each is the inventory's business).
/// Content names values by name or by number.
enum class ItemAction : std::int32_t {
    // Default of Item::ActionIndex.
    None = 0,
    Battery = 1,
    Caffe = 2,
    Pills = 3,
    ReduceInsane = 4,
    PlaceSaltCircle = 5,
    Magnifier = 6,
    RedCandy = 7,
    BlueCandy = 8,
    PurpleCandy = 9,
    Lighter = 10,
    Crucifix = 11,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::ItemAction> {
    // These strings are what content spells, so renaming an enumerator here does not require
    // renaming its text, and changing a text breaks records that use it.
    static constexpr std::array values{
        std::pair{"None", quillmere::ItemAction::None},
        std::pair{"Battery", quillmere::ItemAction::Battery},
        std::pair{"Caffe", quillmere::ItemAction::Caffe},
        std::pair{"Pills", quillmere::ItemAction::Pills},
        std::pair{"ReduceInsane", quillmere::ItemAction::ReduceInsane},
        std::pair{"PlaceSaltCircle", quillmere::ItemAction::PlaceSaltCircle},
        std::pair{"Magnifier", quillmere::ItemAction::Magnifier},
        std::pair{"RedCandy", quillmere::ItemAction::RedCandy},
        std::pair{"BlueCandy", quillmere::ItemAction::BlueCandy},
        std::pair{"PurpleCandy", quillmere::ItemAction::PurpleCandy},
        std::pair{"Lighter", quillmere::ItemAction::Lighter},
        std::pair{"Crucifix", quillmere::ItemAction::Crucifix},
    };
};
