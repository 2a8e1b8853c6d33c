#pragma once

#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace quillmere {

/// The boss that bursts out of its chest. On creation it knocks the player
/// back, seals the room's doors so that nothing else can open them, takes the
/// camera for a moment and screams; then it attacks every attackDelays
/// seconds in the cycle Basic, Ghosts, Cross. Touching it is deadly; only its
/// own projectiles, returned by the mirror, hurt it. At death the doors open,
/// the level's music returns, "hate" is granted, the drops fall in a column
/// and the entity director is switched off for the rest of the run.
///
/// The object must be tagged "Host" and carry a trigger collider. One live
/// instance, reached through Instance() (taken on creation, gone from the
/// moment the Host is being destroyed).
class Host final : public platform::Component {
public:
    enum class AttackType : std::int32_t { Basic = 0, Ghosts = 1, Cross = 2 };
    static constexpr std::int32_t kAttackTypes = 3;

    using Single = platform::SingleInstance<Host, platform::InstanceLifetime::OneSceneNewest()>;
    static Host* Instance();

    platform::ComponentRef<platform::Animator> animator; ///< trigger "attack", boolean "die"
    platform::ObjectRef lookPoint;                       ///< the camera looks here on arrival
    platform::TemplateRef bullet;                        ///< carries a HostBullet
    platform::TemplateRef cross;                         ///< carries a HostCross
    float attackDelays = 6.0f;       ///< seconds between attack starts
    std::int32_t maxBullets = 3;     ///< projectiles per Basic attack
    std::int32_t bulletDamage = 3;   ///< health lost per returned projectile
    platform::AssetRef<platform::AudioClip> scream;
    platform::AssetRef<platform::AudioClip> dieSound; ///< played on the first frame
    platform::AssetRef<platform::AudioClip> bulletAudio;
    std::vector<platform::TemplateRef> drop; ///< left behind at death, in a column
    bool canAttack = true;           ///< no attack is under way (false for good once dying)
    float timer = 0.0f;              ///< game time since the last attack start
    std::int32_t currentAttack = 0;  ///< the AttackType of the next attack
    std::int32_t currentHp = 0;      ///< health; raised by half in hard mode

    static void Describe(platform::FieldSet<Host>& f);

    /// One returned projectile: health down by bulletDamage; at 0 or below
    /// the death sequence starts (again, if it already runs).
    void DamageHost();
    /// Starts the death sequence.
    void DieHost();
    /// Death sequences started; the drops come from the first only.
    int deathsStarted() const { return deathsStarted_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;

private:
    void AttackAnime();
    void Attack(AttackType type);
    platform::Sequence AttackScript(AttackType type);
    platform::Sequence HostDieScript();
    void Fire();
    void Drop();

    int deathsStarted_ = 0;
};

} // namespace quillmere

template <>
struct quillmere::platform::EnumNames<quillmere::Host::AttackType> {
    static constexpr std::array values{std::pair{"Basic", quillmere::Host::AttackType::Basic},
                                       std::pair{"Ghosts", quillmere::Host::AttackType::Ghosts},
                                       std::pair{"Cross", quillmere::Host::AttackType::Cross}};
};
