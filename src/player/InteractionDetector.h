#pragma once

#include "platform/Component.h"

#include <vector>

namespace quillmere {

class Interaction;

/// The player's interaction area: a trigger collider that moves with the
/// player and lists the interactions whose colliders overlap it, in order of
/// entry. An interaction with several colliders stands in the list once per
/// collider. The player's `interactions` is this very list.
///
/// Hooks: OnTriggerEnter2D / OnTriggerExit2D keep the list and tell the
/// player; leaving the last interaction closes every open panel.
class InteractionDetector final : public platform::Component {
public:
    std::vector<Interaction*> interactionsList;

    std::vector<Interaction*>& GetInteractions() { return interactionsList; }
    /// Takes every entry of an interaction that is going away.
    void Forget(const Interaction* interaction);

protected:
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
};

} // namespace quillmere
