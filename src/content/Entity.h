#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// The monsters the entity director schedules by rage (stored as int32).
/// Content names values by name or by number.
enum class Entity : std::int32_t {
    Persecutor = 0,
    JumpingGhosts = 1,
    Hunter = 2,
    Watcher = 3,
    Mimic = 4,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::Entity> {
    static constexpr std::array values{
        std::pair{"Persecutor", quillmere::Entity::Persecutor},
        std::pair{"JumpingGhosts", quillmere::Entity::JumpingGhosts},
        std::pair{"Hunter", quillmere::Entity::Hunter},
        std::pair{"Watcher", quillmere::Entity::Watcher},
        std::pair{"Mimic", quillmere::Entity::Mimic},
    };
};
