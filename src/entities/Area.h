#pragma once

#include "content/AreaAction.h"
#include "content/DeathType.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/Fields.h"

#include <cstdint>
#include <vector>

namespace quillmere {

class Player;

/// A fixed hazard on an object with a trigger collider: while the player
/// stands in it, it acts every delay seconds (every frame with delay 0),
/// going through areaActions in order: raise the player's insanity, kill
/// outright, or vanish while the mirror is up. Its timer runs whether or not
/// the player is inside, so the first act after entering comes up to delay
/// seconds later.
class Area final : public platform::Component {
public:
    std::vector<AreaAction> areaActions; ///< what one act does, in order
    DeathType deathType = DeathType::Darkness; ///< cause recorded by IncreasePlayerInsane
    float delay = 1.0f;          ///< seconds between two acts; 0: every frame
    std::int32_t addonValue = 0; ///< insanity added by IncreasePlayerInsane
    float timer = 0.0f;          ///< game time since the last act (or attempt)
    bool playerInArea = false;
    platform::Handle<Player> player; ///< taken on its first frame

    static void Describe(platform::FieldSet<Area>& f);

    void SetDelay(float newDelay) { delay = newDelay; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

private:
    void Act(Player& target);
};

} // namespace quillmere
