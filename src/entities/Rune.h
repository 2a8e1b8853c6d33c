#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/Fields.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace quillmere {

namespace platform {
class Rigidbody2D;
class Transform;
} // namespace platform

class Player;

/// The Watcher's projectile (also fired by spawners). It flies straight at
/// where the player stood when it was fired. Meeting the player it costs
/// insanity, unless the mirror is up: then it turns back at twice its speed
/// toward its shooter and reacts only to an object tagged "Watcher". It
/// vanishes timeToDestroy seconds after it was fired either way.
class Rune final : public platform::Component {
public:
    std::int32_t insane = 0;     ///< insanity dealt to the player
    float timeToDestroy = 0.0f;  ///< seconds before it vanishes on its own
    float force = 0.0f;          ///< speed, world units per second; doubled when returned
    bool knock = false;          ///< a hit also knocks the player back
    platform::Handle<platform::GameObject> spawner; ///< the shooter, target of a returned rune
    platform::Handle<Player> player;
    platform::Handle<platform::Rigidbody2D> rb;
    std::string compareTag = "Player"; ///< "Watcher" once returned

    static void Describe(platform::FieldSet<Rune>& f);

    /// The shooter calls it right after creating the rune.
    void SetSpawner(platform::Transform& trans);

protected:
    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    /// Sends the rune toward a point at its present force.
    void FlyToward(glm::vec2 target);
    void Return();
    void End();
};

} // namespace quillmere
