#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// How a per-run value is rolled when its level loads: Defalut keeps the
/// authored value, RandomNumber rolls one digit, RandomCode reads the
/// authored value as a digit count and rolls a code of that many digits.
/// Content names values by name or by number.
enum class AdditionalDataStartType : std::int32_t {
    Defalut = 0,
    RandomNumber = 1,
    RandomCode = 2,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::AdditionalDataStartType> {
    static constexpr std::array values{
        std::pair{"Defalut", quillmere::AdditionalDataStartType::Defalut},
        std::pair{"RandomNumber", quillmere::AdditionalDataStartType::RandomNumber},
        std::pair{"RandomCode", quillmere::AdditionalDataStartType::RandomCode},
    };
};
