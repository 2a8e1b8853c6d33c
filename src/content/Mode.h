#pragma once

#include "content/Level.h"
#include "platform/content/ContentLibrary.h"

#include <string>
#include <vector>

namespace quillmere {

/// A set of levels played in sequence or drawn at random, possibly in hard
/// mode (data/records/modes/). The hard-mode perk also makes one in memory
/// with nothing set but HardMode.
struct Mode final {
    std::string Name;
    std::string Description;
    /// The mode's levels, in play order.
    std::vector<platform::RecordRef<Level>> LevelsIncluded;
    /// Sequence play: each escape advances to the next level; escaping the
    /// last one completes the mode.
    bool OneRun = false;
    /// Outside sequence play, each request for the run's level draws one at random.
    bool RandomLevel = false;
    /// The director strengthens the monsters.
    bool HardMode = false;

    static void Describe(platform::FieldSet<Mode>& f);
};

} // namespace quillmere
