#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere::platform {
class Collider2D;
class Rigidbody2D;
} // namespace quillmere::platform

namespace quillmere {

class Entities;
class Player;

/// The Persecutor's pursuer: it shows up in the middle of the player's room
/// and closes its doors, waits delay seconds with its trigger off, then homes
/// in on the player at force units per second for timeToDestroy seconds. On
/// touch it binds an unguarded player (Entities::Persecutor); the raised
/// mirror or a salt circle repels it with its sound. Either way, and when
/// its time runs out, it opens the doors and vanishes (End).
///
/// Hooks: the first frame (Start) runs the start-up sequence; FixedUpdate
/// steers while canTouch; OnTriggerEnter2D is the touch.
class PersecutorBullet final : public platform::Component {
public:
    float delay = 0.0f;         ///< seconds between appearing and the pursuit
    float timeToDestroy = 0.0f; ///< seconds of pursuit before it vanishes
    float force = 0.0f;         ///< pursuit speed, world units per second
    platform::AssetRef<platform::AudioClip> sound; ///< played when it is repelled
    platform::Handle<Player> player;     ///< taken on its first frame
    platform::Handle<Entities> entities; ///< taken on its first frame
    platform::Rigidbody2D* rb = nullptr; ///< own body, taken on its first frame
    bool canTouch = false;               ///< the pursuit has begun
    platform::Collider2D* selfColl = nullptr; ///< own trigger, taken on its first frame

    static void Describe(platform::FieldSet<PersecutorBullet>& f);

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    platform::Sequence StartUp();
    /// Opens the room's doors again and destroys the pursuer (once).
    void End();

    bool ended_ = false;
};

} // namespace quillmere
