#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// Which label precedes a document's footer value (printed by its own name).
/// Content names values by name or by number.
enum class DocumentFooter : std::int32_t {
    Date = 0,
    Status = 1,
    Author = 2,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::DocumentFooter> {
    static constexpr std::array values{
        std::pair{"Date", quillmere::DocumentFooter::Date},
        std::pair{"Status", quillmere::DocumentFooter::Status},
        std::pair{"Author", quillmere::DocumentFooter::Author},
    };
};
