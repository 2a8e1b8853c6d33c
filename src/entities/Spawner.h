#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"

namespace quillmere {

/// A fixed shooter: startDelay seconds after its first frame, then every
/// delay seconds, it fires bullet (a rune or a practice projectile) from its
/// own position and names itself the shot's spawner. A spawner of practice
/// projectiles is tagged "Spawner", so that a returned shot can end it.
///
/// A room's spawner pauses while the player is in another room (its room is
/// inactive then) and takes up its pace again, from startDelay, on return.
class Spawner final : public platform::Component {
public:
    platform::TemplateRef bullet; ///< carries a Rune or a TestingAreaBullet
    float startDelay = 4.0f;      ///< seconds before the first shot
    float delay = 0.0f;           ///< seconds between shots

    static void Describe(platform::FieldSet<Spawner>& f);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void Arm();
    void Spawn();

    bool started_ = false;
};

} // namespace quillmere
