#pragma once

#include "platform/GameObject.h"

#include <cstdint>
#include <iterator>

namespace quillmere {

/// Small stateless conversions and collection tests.
class Addons final {
public:
    Addons() = delete;

    /// value's share of 1000 in whole percent: value * 100 / 1000 in 32-bit
    /// arithmetic, truncated toward zero (999 -> 99, -5 -> 0). Overflows
    /// above 21,474,836; callers pass battery levels and the like.
    static std::int32_t ToPercents(std::int32_t value);

    template <class Collection>
    static bool IsEmpty(const Collection& collection) {
        return std::empty(collection);
    }

    /// Active when the collection holds at least one element, inactive otherwise.
    template <class Collection>
    static void UnactiveIfEmpty(platform::GameObject& object, const Collection& collection) {
        object.SetActive(!IsEmpty(collection));
    }
};

} // namespace quillmere
