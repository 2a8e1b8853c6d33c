/*
 * Passes a slot's button calls on to the PerkManager, which makes the change. MovePerk returns the
 * icon and RemovePerk clears the perk, found by index, so taking a perk out needs both.
 */
#include "progress/PerkSlot.h"

#include "platform/Log.h"
#include "progress/PerkManager.h"
#include "progress/ProgressUi.h"

namespace quillmere {

void PerkSlot::Describe(platform::FieldSet<PerkSlot>& f) { f.Add("index", &PerkSlot::index); }

std::vector<const Perk*> PerkSlot::GetPerks(const std::vector<platform::Handle<PerkSlot>>& slots) {
    std::vector<const Perk*> perks;
    perks.reserve(slots.size());
    // A gone slot still adds a null, so entry k stays slot k.
    for (const platform::Handle<PerkSlot>& slot : slots) perks.push_back(slot ? slot->current : nullptr);
    return perks;
}

void PerkSlot::MovePerk(platform::GameObject* transform) {
    if (PerkManager* manager = PerkManager::Instance()) manager->MovePerk(transform);
    else platform::Log::Error("PerkSlot: no PerkManager");
}

void PerkSlot::RemovePerk() {
    if (PerkManager* manager = PerkManager::Instance()) manager->RemovePerk(index);
    else platform::Log::Error("PerkSlot: no PerkManager");
}

void PerkSlot::PlaySound(int i) { ProgressUi::PlaySound(i); }

} // namespace quillmere
