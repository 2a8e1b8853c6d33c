/*
 * Copies the centre room's position plus offset onto this object in LateUpdate, and leaves the
 * object where it is while no map or centre room exists.
 */
#include "world/StartRoomPin.h"

#include "platform/GameObject.h"
#include "world/Map.h"
#include "world/Room.h"

namespace quillmere {

void StartRoomPin::Describe(platform::FieldSet<StartRoomPin>& f) { f.Add("offset", &StartRoomPin::offset); }

void StartRoomPin::LateUpdate() {
    const Map* house = Map::Instance();
    const Room* start = house ? house->CenterRoom() : nullptr;
    if (!start) return;
    transform().SetPosition(glm::vec2(start->transform().position()) + offset);
}

} // namespace quillmere
