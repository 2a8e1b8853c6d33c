#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioAssets.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

#include <cstdint>

namespace quillmere {

class Player;

/// One jumping ghost of a wave: it shows up with a sound, lingers lifeTime
/// seconds and then leaps. A player within knockAreaRadious who is neither
/// hiding, behind the raised mirror nor in a salt circle is knocked away and
/// gains fear. Then it plays "exit" and is gone exitTime seconds later.
///
/// The template's first child carries the picture; half of the ghosts face
/// the other way.
class Ghost final : public platform::Component {
public:
    std::int32_t fear = 0;        ///< insanity dealt by the leap
    float lifeTime = 0.0f;        ///< seconds from appearing to the leap
    float knockAreaRadious = 0.0f; ///< reach of the leap, world units
    float strenght = 0.0f;        ///< knockback strength
    float stun = 0.0f;            ///< knockback stun, seconds
    platform::ComponentRef<platform::Animator> animator; ///< trigger "exit"
    platform::AssetRef<platform::AudioClip> sound;       ///< played when it shows up
    static constexpr float exitTime = 0.5f;              ///< seconds of the exit animation
    platform::Handle<Player> player;                     ///< taken on its first frame

    static void Describe(platform::FieldSet<Ghost>& f);

protected:
    void Start() override;

private:
    platform::Sequence GhostScript();
    /// The leap: reaches the player unless out of reach or sheltered.
    void Leap();
};

} // namespace quillmere
