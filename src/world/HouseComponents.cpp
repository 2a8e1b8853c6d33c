/*
 * Adds the component types to the shared registry under literal names equal to their class names;
 * content relies on that spelling, so a string cannot change alone.
 */
#include "world/HouseComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "world/Cutscener.h"
#include "world/Door.h"
#include "world/Map.h"
#include "world/Room.h"
#include "world/TutorialDoor.h"

namespace quillmere {

void RegisterHouseComponents() {
    auto& registry = platform::ComponentRegistry::Instance();
    registry.Register<Map>("Map");
    registry.Register<Room>("Room");
    registry.Register<Door>("Door");
    registry.Register<TutorialDoor>("TutorialDoor");
    registry.Register<Cutscener>("Cutscener");
}

} // namespace quillmere
