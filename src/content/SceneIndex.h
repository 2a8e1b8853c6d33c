#pragma once

#include "platform/InstanceLifetime.h"

namespace quillmere {

/// Build indexes of the game's scenes.
struct SceneIndex {
    static constexpr int kMenu = 0;
    static constexpr int kRun = 1;
};

/// The lifetime of the managers that travel from one menu visit to the next:
/// a newcomer created in the menu scene replaces the surviving instance.
inline constexpr platform::InstanceLifetime kMenuVisitLifetime =
    platform::InstanceLifetime::FromVisitToVisit(SceneIndex::kMenu);

} // namespace quillmere
