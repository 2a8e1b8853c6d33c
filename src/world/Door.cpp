#include "world/Door.h"

#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/VisualEffects.h"
#include "world/Map.h"
#include "world/Room.h"

namespace quillmere {

namespace {
constexpr float kFirstHalf = 0.5f;   // until the player is moved, seconds of game time
constexpr float kSecondHalf = 0.25f; // until the player is let go
constexpr int kDoorSound = 6;
constexpr int kTransitionEffect = 0;
} // namespace

Room* Door::room() const {
    platform::GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<Room>() : nullptr;
}

void Door::ManageCollider() {
    if (box) box->SetEnabled(!box->enabled());
}

void Door::Start() {
    if (Entities* e = Entities::Instance()) entities_ = e->handle<Entities>();
    if (Player* p = Player::Instance()) player_ = p->handle<Player>();
    if (Map* m = Map::Instance()) map_ = m->handle<Map>();
    box = gameObject().GetComponent<platform::BoxCollider2D>();

    Room* owner = room();
    if (owner) owner->StartUp(); // the room's neighbours first

    const std::string& side = gameObject().name();
    Room* neighbour = nullptr;
    if (side == "up") {
        neighbour = owner ? owner->roomUp : nullptr;
        exitName = "spawn-down";
    } else if (side == "down") {
        neighbour = owner ? owner->roomDown : nullptr;
        exitName = "spawn-up";
    } else if (side == "left") {
        neighbour = owner ? owner->roomLeft : nullptr;
        exitName = "spawn-right";
    } else if (side == "right") {
        neighbour = owner ? owner->roomRight : nullptr;
        exitName = "spawn-left";
    } else {
        platform::Log::Error("The " + side + " name is incorrect ! Please use: up/down/left/right");
    }

    platform::GameObject* marker = neighbour ? neighbour->gameObject().FindChild(exitName) : nullptr;
    if (neighbour && !marker) {
        // A passage into a room without the facing marker would leave the
        // player nowhere; such a door is refused like one that leads nowhere.
        platform::Log::Error("Door " + gameObject().Path() + ": room " + neighbour->gameObject().name() +
                             " has no \"" + exitName + "\" marker");
        neighbour = nullptr;
    }
    if (!neighbour) {
        platform::Engine::Current().Destroy(gameObject());
        return;
    }
    nextRoom = neighbour;
    exitObject = &marker->transform();
}

void Door::OnDisable() {
    // Hiding the door (or leaving its room) stops a passage under way for
    // good: the player is let go where it stands instead of staying frozen.
    if (passing_) ReleasePlayer();
}

void Door::ReleasePlayer() {
    if (Player* player = player_.get()) {
        player->SetFreeze(false);
        player->IsBeetweenRooms = false;
    }
    passing_ = false;
}

void Door::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag("Player") || passing_ || gameObject().destroyed()) return;
    platform::GameObject* entering = &other.gameObject();
    if (platform::Rigidbody2D* body = other.attachedRigidbody()) entering = &body->gameObject();
    StartSequence(Passage(entering->handle()));
}

platform::Sequence Door::Passage(platform::Handle<platform::GameObject> entering) {
    passing_ = true;
    if (Player* player = player_.get()) {
        player->SetFreeze(true);
        player->IsBeetweenRooms = true;
    }
    VisualEffects::TriggerEffect(kTransitionEffect, "full");
    Map* map = map_.get();
    if (map && map->DoorsDoSound()) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(kDoorSound);
    }

    co_await platform::Wait(kFirstHalf);

    if (nextRoom && exitObject) {
        if (platform::GameObject* object = entering.get()) object->transform().SetPosition(exitObject->position());
        if (Player* player = player_.get()) {
            if (Room* target = exitObject->gameObject().parent() ? exitObject->gameObject().parent()->GetComponent<Room>() : nullptr)
                player->currentRoom = target->Index();
        }
    }

    co_await platform::Wait(kSecondHalf);

    ReleasePlayer();
    // This deactivates the room the door belongs to; the rest of this step
    // still runs to its end.
    if (Map* house = map_.get()) {
        house->UpdateRoomsState();
        house->UpdatePlayerIcon();
    }
    if (Entities* director = entities_.get()) {
        if (director->watcherInNextRoom) director->Watcher();
    }
}

} // namespace quillmere
