/*
 * Brings the Watcher into the current room: sound, caption, shake and a line from the player, then
 * an instance created under the room and placed near its pivot. The flag that made it wait for a
 * door is cleared at the end, whether or not anything could be placed.
 */
#include "entities/Entities.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Captions.h"
#include "shell/CameraEffects.h"
#include "world/Map.h"
#include "world/Room.h"

namespace quillmere {

// The Watcher: it shows up at the door passage after its launch.

void Entities::Watcher() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(anyEntityAppear.asset);
    // It waits unseen for the next door: heard all around.
    Captions::Warn(Captions::kArrival);
    if (CameraEffects* camera = CameraEffects::Instance()) camera->Shake(2.0f, 5.0f, 5.0f);
    if (Player* p = player.get()) p->Speak({"I don't like being watched"});
    Map* house = Map::Instance();
    Room* room = house ? house->CurrentRoom() : nullptr;
    const platform::Prototype* watcher = watcherPrefab.get();
    if (room && watcher) {
        platform::GameObject& seer = platform::Engine::Current().Instantiate(*watcher, &room->gameObject());
        platform::GameObject* pivot = room->roomPivot.get();
        // Without a pivot the room's own position serves; the draws below then shift the spot by
        // up to one unit on each axis.
        glm::vec3 at = pivot ? pivot->transform().position() : room->transform().position();
        at.x += platform::Random::Range(-1.0f, 1.0f);
        at.y += platform::Random::Range(-1.0f, 1.0f);
        seer.transform().SetPosition(at);
    }
    watcherInNextRoom = false;
}

} // namespace quillmere
