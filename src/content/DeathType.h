#pragma once

#include "platform/content/Fields.h"

#include <array>
#include <cstdint>
#include <utility>

namespace quillmere {

/// The cause of an insanity gain and so of a death; values past Stupidity
/// are possible and read as no cause at all.
/// Content names values by name or by number.
enum class DeathType : std::int32_t {
    Darkness = 0,
    HappyFace = 1,
    Pope = 2,
    Persecutor = 3,
    JumpingGhosts = 4,
    Hunter = 5,
    Watcher = 6,
    Mimic = 7,
    Michael = 8,
    Host = 9,
    Stupidity = 10,
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::DeathType> {
    static constexpr std::array values{
        std::pair{"Darkness", quillmere::DeathType::Darkness},
        std::pair{"HappyFace", quillmere::DeathType::HappyFace},
        std::pair{"Pope", quillmere::DeathType::Pope},
        std::pair{"Persecutor", quillmere::DeathType::Persecutor},
        std::pair{"JumpingGhosts", quillmere::DeathType::JumpingGhosts},
        std::pair{"Hunter", quillmere::DeathType::Hunter},
        std::pair{"Watcher", quillmere::DeathType::Watcher},
        std::pair{"Mimic", quillmere::DeathType::Mimic},
        std::pair{"Michael", quillmere::DeathType::Michael},
        std::pair{"Host", quillmere::DeathType::Host},
        std::pair{"Stupidity", quillmere::DeathType::Stupidity},
    };
};
