#pragma once

#include "content/Perk.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/Fields.h"

#include <vector>

namespace quillmere {

/// One slot of the perk row; its button takes the equipped perk back out.
class PerkSlot final : public platform::Component {
public:
    /// The equipped perk, or null.
    const Perk* current = nullptr;
    /// Position in the row, from 0.
    int index = 0;

    /// The current perk of each slot, in order (null for an empty or gone slot).
    static std::vector<const Perk*> GetPerks(const std::vector<platform::Handle<PerkSlot>>& slots);

    /// Hands the slot's icon back to the collection (PerkManager::MovePerk).
    void MovePerk(platform::GameObject* transform);
    /// Empties the slot (PerkManager::RemovePerk with this slot's index).
    void RemovePerk();
    void PlaySound(int i);

    static void Describe(platform::FieldSet<PerkSlot>& f);
};

} // namespace quillmere
