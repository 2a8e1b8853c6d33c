#pragma once

#include "content/DeathType.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/Fields.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace quillmere::platform {
class Collider2D;
class Rigidbody2D;
class Transform;
} // namespace quillmere::platform

namespace quillmere {

class Player;

/// A projectile that flies straight at the player and that the raised mirror
/// sends back at twice its speed to whoever fired it: the Watcher's and the
/// spawners' runes, the Host's projectiles and the practice projectiles.
///
/// Its object needs a dynamic Rigidbody2D (no gravity) and a trigger
/// collider. On its first frame it sets off toward where the player stands
/// (it does not follow) and is due to vanish timeToDestroy seconds later,
/// returned or not. It reacts only to colliders tagged compareTag: "Player"
/// on the way out, then the returned tag of its kind.
///
/// What differs between the kinds: the tag a returned shot looks for, what a
/// hit on the player does, and what a returned shot's hit does.
class MirrorProjectile : public platform::Component {
public:
    std::int32_t insane = 0;    ///< insanity a hit deals (not read by the practice projectile)
    float timeToDestroy = 0.0f; ///< seconds from the first frame until it vanishes
    float force = 0.0f;         ///< speed, world units per second; doubled when returned
    bool knock = false;         ///< a hit also knocks the player back (not read by the practice projectile)
    platform::Handle<platform::GameObject> spawner; ///< the shooter, target of a returned shot
    platform::Handle<Player> player;                ///< taken on its first frame
    platform::Rigidbody2D* rb = nullptr;            ///< its own body, taken on its first frame
    std::string compareTag = "Player";              ///< the tag it reacts to now

    /// The shooter calls it right after creating the projectile.
    void SetSpawner(platform::Transform& trans);
    /// The mirror sent it back: it looks for ReturnedTag() now and flies to
    /// its spawner at twice the speed (its end stays due when it was).
    bool returned() const { return compareTag != "Player"; }

protected:
    /// The tag a returned shot reacts to ("Watcher", "Host", "Spawner").
    virtual const char* ReturnedTag() const = 0;
    /// It reached the player while the mirror was down (it ends right after):
    /// insane for Cause() and, with knock, a push of strength 3 away from the
    /// projectile with a 0.5 s stun.
    virtual void HitPlayer(Player& target);
    /// The cause a hit on the player records.
    virtual DeathType Cause() const = 0;
    /// A returned shot touched an object tagged ReturnedTag() (it ends right after).
    virtual void HitReturned() = 0;

    void Start() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    /// Lists the fields every kind has; the kinds call it from their Describe.
    template <class T>
    static void DescribeProjectile(platform::FieldSet<T>& f) {
        f.Add("timeToDestroy", &MirrorProjectile::timeToDestroy).Add("force", &MirrorProjectile::force);
    }
    /// The same, with the hit's insane and knock, for the kinds that hurt.
    template <class T>
    static void DescribeHarmful(platform::FieldSet<T>& f) {
        f.Add("insane", &MirrorProjectile::insane);
        DescribeProjectile(f);
        f.Add("knock", &MirrorProjectile::knock);
    }

private:
    /// Turned by the mirror; with its spawner gone it turns back the way it came.
    void Return();
    void End();
    void FlyTo(glm::vec3 target);
};

} // namespace quillmere
