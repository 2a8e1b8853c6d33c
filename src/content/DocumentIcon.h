#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// Which picture a document's icon shows; an index into the icon's sprites.
/// Content names values by name or by number.
enum class DocumentIcon : std::int32_t {
    Folder = 0,
    Note = 1,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::DocumentIcon> {
    static constexpr std::array values{
        std::pair{"Folder", quillmere::DocumentIcon::Folder},
        std::pair{"Note", quillmere::DocumentIcon::Note},
    };
};
