#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/Transform.h"
#include "platform/content/Fields.h"

#include <string>

namespace quillmere::platform {
class BoxCollider2D;
class Collider2D;
class GameObject;
} // namespace quillmere::platform

namespace quillmere {

class Entities;
class Map;
class Player;
class Room;

/// A trigger area at one side of a room, named "up", "down", "left" or
/// "right". At start-up it finds the neighbour on its side and the facing
/// entry marker there, or removes itself when it leads nowhere. When the
/// player walks in, a 0.75 s passage moves the player to that marker and
/// makes the next room the current one.
class Door final : public platform::Component {
public:
    /// The entry marker in the next room where the player is put.
    platform::Transform* exitObject = nullptr;
    /// Name of that marker ("spawn-down" for an "up" door, ...).
    std::string exitName;
    /// The neighbour this door leads to; null when there is none.
    Room* nextRoom = nullptr;
    /// The door's own collider.
    platform::BoxCollider2D* box = nullptr;

    static void Describe(platform::FieldSet<Door>&) {}

    /// Toggles whether the door's collider is enabled (for animation or
    /// control bindings; no game code calls it).
    void ManageCollider();

    /// The room this door belongs to (its parent), or null.
    Room* room() const;
    /// A passage is under way.
    bool passing() const { return passing_; }

protected:
    void Start() override;
    /// Hiding the door ends a passage under way for good (its sequence stops):
    /// the player is unfrozen and no longer between rooms, and the door takes
    /// the player again once it is shown.
    void OnDisable() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Sequence Passage(platform::Handle<platform::GameObject> entering);
    /// Unfreezes the player, clears IsBeetweenRooms and ends the passage.
    void ReleasePlayer();

    platform::Handle<Entities> entities_;
    platform::Handle<Player> player_;
    platform::Handle<Map> map_;
    bool passing_ = false;
};

} // namespace quillmere
