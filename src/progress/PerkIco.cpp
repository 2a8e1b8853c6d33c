/*
 * Shows one perk as an icon and passes clicks on it to the PerkManager. UpdatePerk has to run
 * first, since SetViewPerk hands over the stored perk; SetTransform hands over the icon object
 * that EquipPerk will move.
 */
#include "progress/PerkIco.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/PerkManager.h"
#include "progress/ProgressUi.h"

namespace quillmere {

void PerkIco::Describe(platform::FieldSet<PerkIco>&) {}

void PerkIco::UpdatePerk(const Perk* p) {
    perk = p;
    if (p != nullptr) ProgressUi::ShowSprite(gameObject(), p->icon.asset);
}

void PerkIco::SetTransform() {
    if (PerkManager* manager = PerkManager::Instance()) manager->SetCurrentTransform(&gameObject());
    else platform::Log::Error("PerkIco: no PerkManager");
}

void PerkIco::SetViewPerk() {
    if (PerkManager* manager = PerkManager::Instance()) manager->SetCurrentPerk(perk);
    else platform::Log::Error("PerkIco: no PerkManager");
}

void PerkIco::Sound() { ProgressUi::PlaySound(0); }

} // namespace quillmere
