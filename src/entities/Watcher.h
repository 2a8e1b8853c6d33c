#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <cstdint>

namespace quillmere {

class AudioManager;
class Player;

/// The Watcher: shows up after a door passage, seals the room, plays the
/// chase music and, waitTime seconds later, fires a rune every repeatTime
/// seconds. Each rune the mirror sends back costs it damageTaken health; at
/// none it dies, the doors open and the level's music returns.
///
/// Its object is tagged "Watcher" and carries a collider the returned runes
/// meet. Current() is the most recently started Watcher.
class Watcher final : public platform::Component {
public:
    using Single = platform::SingleInstance<Watcher, platform::InstanceLifetime::OneSceneNewest()>;

    /// The Watcher a returned rune damages: the most recently started one,
    /// or null once it is gone.
    static Watcher* Current();

    float waitTime = 3.0f;          ///< seconds from appearing to the attack
    std::int32_t startHp = 100;     ///< health at appearance
    std::int32_t damageTaken = 25;  ///< health lost per returned rune
    platform::AssetRef<platform::AudioClip> attackSound;
    platform::AssetRef<platform::AudioClip> damageSound;
    platform::AssetRef<platform::AudioClip> dieSound;
    platform::TemplateRef bullet;   ///< the projectile; its object carries a Rune
    float startDelay = 1.5f;        ///< seconds from the attack's start to the first shot
    float repeatTime = 1.5f;        ///< seconds between shots
    std::int32_t currentHp = 0;     ///< startHp from the first frame on
    platform::Handle<platform::Animator> animator; ///< triggers "start", "attack", "damage"
    platform::Handle<Player> player;
    platform::Handle<AudioManager> audioManager;

    static void Describe(platform::FieldSet<Watcher>& f);

    /// One returned rune's hit.
    void Damage();

protected:
    void Start() override;

private:
    platform::Sequence Appear();
    void Shot();
    void Die();
};

} // namespace quillmere
