#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/render/SpriteRenderer.h"

namespace quillmere {

namespace platform {
class Rigidbody2D;
} // namespace platform

class Player;

/// The Hunter: seals the player's room, waits two seconds and then runs
/// straight at the player. Entering a protected player (mirror up, hiding,
/// in a salt circle, passing a door) throws it back 25 units on both axes;
/// an unprotected one gets the jump scare and 1000 insanity.
class Hunter final : public platform::Component {
public:
    float movementSpeed = 0.0f; ///< world units per second
    platform::ComponentRef<platform::SpriteRenderer> spriteRenderer; ///< mirrored to face the player
    platform::AssetRef<platform::AudioClip> jumpScareSound;
    platform::Handle<platform::Rigidbody2D> rb;
    platform::Handle<Player> player;
    bool start = false; ///< the run at the player has begun

    static void Describe(platform::FieldSet<Hunter>& f);

protected:
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnDestroy() override;

private:
    platform::Sequence FirstFrame();
    void TeleportNear();
    platform::Sequence KillScript();
};

} // namespace quillmere
