#include "entities/Entities.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/content/Prototype.h"
#include "world/Map.h"
#include "world/Room.h"

namespace quillmere {

// The Host: the boss behind its chest. It stands at the room's own origin
// (not its pivot), at the root of the scene, unturned.

void Entities::Host() {
    Map* house = Map::Instance();
    Room* room = house ? house->CurrentRoom() : nullptr;
    const platform::Prototype* boss = hostProb.get();
    if (!room || !boss) {
        platform::Log::Error("The Host has no room to appear in or no template (hostProb)");
        return;
    }
    platform::Engine::Current().Instantiate(*boss, nullptr, room->gameObject().transform().position());
}

} // namespace quillmere
