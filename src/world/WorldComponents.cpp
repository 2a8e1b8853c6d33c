/*
 * Enters MapManager in the shared ComponentRegistry under the string "MapManager", the name scene
 * data must use.
 */
#include "world/WorldComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "world/MapManager.h"

namespace quillmere {

void RegisterWorldComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<MapManager>("MapManager");
}

} // namespace quillmere
