/*
 * Keeps which perks the player owns, lets the menu put them into slots, and applies the stats of
 * the slotted perks to the run's objects. Start loads the owned perks from the save data,
 * UpdatePerkIcons turns them into slots and icons, and a selected perk and its icon reach
 * EquipPerk through currentViewPerk and currentViewTransform. A slot's perk is held twice, in
 * PerkSlot::current and in worn_, and the two change together so that GoPerks still finds the
 * perks once the slot objects are gone. perkSlots and worn_ keep the same length and order.
 */
#include "progress/PerkManager.h"

#include "content/Stat.h"
#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "player/Flashlight.h"
#include "player/Player.h"
#include "progress/DataManager.h"
#include "progress/OwnedList.h"
#include "progress/PerkIco.h"
#include "progress/PerkSlot.h"
#include "progress/ProgressUi.h"
#include "world/MapManager.h"

#include <cmath>
#include <limits>

namespace quillmere {

namespace {

// MovePerk looks icons up by this object name, both in the slot and in the bases, so an object
// made from perkIconPrefab must carry it to be found.
constexpr const char* kIconName = "ico";
constexpr int kSlots = 3;

/// A stat's value as the integer the tuning fields take: truncated toward
/// zero (9.9 adds 9, -9.9 adds -9), held inside the 32-bit range.
std::int32_t AsInteger(float value) {
    // NaN fails both range comparisons below and would reach the cast, whose result is undefined
    // for it.
    if (std::isnan(value)) return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    // The bounds are compared as double because float cannot hold 2147483647 exactly. A value of
    // 3e9 gives 2147483647, and the cast below only sees numbers that fit.
    if (truncated >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(truncated);
}

template <class T>
bool Present(T* target, StatType type) {
    if (target != nullptr) return true;
    platform::Log::Error("A perk stat (type " + std::to_string(static_cast<int>(type)) +
                         ") has nothing to act on in this scene; it is skipped");
    return false;
}

void DestroyChildren(platform::GameObject& parent) {
    platform::Engine& engine = platform::Engine::Current();
    for (const auto& child : parent.children()) engine.Destroy(*child);
}

} // namespace

PerkManager* PerkManager::Instance() { return Single::Get(); }

void PerkManager::Describe(platform::FieldSet<PerkManager>& f) {
    f.Add("perksList", &PerkManager::perksList).Add("AdditionalPerkSlot", &PerkManager::AdditionalPerkSlot);
    f.Add("perkNameTitle", &PerkManager::perkNameTitle).Add("perkDescriptionText", &PerkManager::perkDescriptionText);
    f.Add("baseSlotPrefab", &PerkManager::baseSlotPrefab).Add("perkIconPrefab", &PerkManager::perkIconPrefab);
    f.Add("perkSlotPrefab", &PerkManager::perkSlotPrefab);
    f.Add("contentsObject", &PerkManager::contentsObject).Add("slotContentsObject", &PerkManager::slotContentsObject);
}

void PerkManager::Awake() { Single::Claim(*this); }

void PerkManager::Start() {
    // The live instance loads the owned perks even without a collection view
    // (a run started straight into the house): otherwise its first save would
    // write that no perk is owned.
    if (Instance() != this) return;
    // Both values have to be in place before UpdatePerkIcons below, which takes the number of
    // slots from AdditionalPerkSlot and the icons from ownedPerks.
    if (DataManager* data = DataManager::Instance()) {
        ownedPerks = ListToPerks(data->gameData.ownedPerks);
        AdditionalPerkSlot = data->gameData.additionalPerkSlot;
    } else {
        platform::Log::Error("PerkManager found no DataManager; no perks are owned");
    }
    if (contentsObject) UpdatePerkIcons();
}

// ------------------------------------------------------------------ views

void PerkManager::UpdatePerkIcons() {
    // Slots and collection are rebuilt together because an equipped icon is a child of its slot
    // and is destroyed with the row; BuildCollection then makes a new icon for each owned perk.
    // dontOwnedPerks is refreshed even when there is no view to build.
    BuildSlotRow();
    dontOwnedPerks = OwnedList::NotOwned(perksList, ownedPerks);
    BuildCollection();
}

void PerkManager::BuildSlotRow() {
    // Cleared before the early returns, so a missing parent or template leaves empty lists instead
    // of handles and perks from the former row.
    perkSlots.clear();
    slotTransforms.clear();
    worn_.clear();
    if (!slotContentsObject) return;
    DestroyChildren(*slotContentsObject.get());
    const platform::Prototype* prototype = perkSlotPrefab.get();
    if (prototype == nullptr) {
        platform::Log::Error("PerkManager has no slot template; the slot row stays empty");
        return;
    }
    platform::Engine& engine = platform::Engine::Current();
    const int count = AdditionalPerkSlot ? kSlots + 1 : kSlots;
    for (int k = 0; k < count; ++k) {
        platform::GameObject& object = engine.Instantiate(*prototype, slotContentsObject.get());
        PerkSlot* slot = object.GetComponent<PerkSlot>();
        // Stopping at the first failure keeps the row without gaps: a slot's index equals its
        // position in perkSlots and worn_, which RemovePerk relies on.
        if (slot == nullptr) {
            platform::Log::Error("The slot template has no PerkSlot; the slot row stays incomplete");
            engine.Destroy(object);
            break;
        }
        slot->index = k;
        slot->current = nullptr;
        perkSlots.push_back(slot->handle<PerkSlot>());
        worn_.push_back(nullptr);
    }
    for (const platform::Handle<PerkSlot>& slot : perkSlots) slotTransforms.push_back(slot->gameObject().handle());
}

void PerkManager::BuildCollection() {
    if (!contentsObject) return;
    DestroyChildren(*contentsObject.get());
    baseTransforms.clear();
    const platform::Prototype* base = baseSlotPrefab.get();
    const platform::Prototype* icon = perkIconPrefab.get();
    if (base == nullptr || icon == nullptr) {
        if (!ownedPerks.empty()) platform::Log::Error("PerkManager lacks its base or icon template");
        return;
    }
    platform::Engine& engine = platform::Engine::Current();
    for (const Perk* perk : ownedPerks) {
        platform::GameObject& holder = engine.Instantiate(*base, contentsObject.get());
        baseTransforms.push_back(holder.handle());
        platform::GameObject& ico = engine.Instantiate(*icon, &holder);
        if (PerkIco* view = ico.GetComponent<PerkIco>()) view->UpdatePerk(perk);
    }
}

// Draws from dontOwnedPerks, which UpdatePerkIcons fills: nothing happens before its first run or
// once every perk is owned. The rebuild afterwards takes the new perk out of that list, so it is
// not drawn again, and also empties the slots.
void PerkManager::OwnRandomPerk() {
    if (dontOwnedPerks.empty()) return;
    const int i = platform::Random::Range(0, static_cast<int>(dontOwnedPerks.size()));
    ownedPerks.push_back(dontOwnedPerks[static_cast<std::size_t>(i)]);
    UpdatePerkIcons();
}

void PerkManager::SetCurrentPerk(const Perk* perk) {
    currentViewPerk = perk;
    ProgressUi::SetText(perkNameTitle, perk != nullptr ? perk->Name : std::string());
    ProgressUi::SetText(perkDescriptionText, perk != nullptr ? perk->Description : std::string());
}

// Kept as a handle, so EquipPerk gets null instead of a dangling pointer if the icon is destroyed
// first. Null clears the selected icon.
void PerkManager::SetCurrentTransform(platform::GameObject* transform) {
    currentViewTransform = transform != nullptr ? transform->handle() : platform::Handle<platform::GameObject>();
}

// --------------------------------------------------------- equip / unequip

bool PerkManager::HaveEmptyPerkSlots() const {
    for (const Perk* perk : WearedPerks()) {
        if (perk == nullptr) return true;
    }
    return false;
}

// Skips slots whose object is gone, which HaveEmptyPerkSlots still counts through worn_, so it can
// return null after that method said true.
platform::GameObject* PerkManager::GetEmptySlot() const {
    for (const platform::Handle<PerkSlot>& slot : perkSlots) {
        if (slot && slot->current == nullptr) return &slot->gameObject();
    }
    return nullptr;
}

// With slots holding A, nothing, nothing and B selected, the icon moves under slot 1, and that
// slot's current and worn_[1] become B. The selection is then dropped, so a second press equips
// nothing until another perk is selected.
void PerkManager::EquipPerk() {
    if (!HaveEmptyPerkSlots() || currentViewPerk == nullptr) return;
    platform::GameObject* emptySlot = GetEmptySlot();
    if (emptySlot == nullptr) return; // the slot row is gone (not in the menu)
    if (platform::GameObject* icon = currentViewTransform.get()) {
        icon->SetParent(emptySlot, false);
        icon->transform().localPosition = glm::vec3(0.0f);
        icon->transform().localRotation = 0.0f;
        // While equipped, the icon must not take the click itself: it goes to the slot's button,
        // which takes the perk out, and the perk cannot be selected again through this icon.
        ProgressUi::SetButtonInteractable(*icon, false);
    }
    currentViewTransform.reset();
    // Uses the same test as GetEmptySlot, the first live slot with no perk, so the perk lands in
    // the slot that got the icon.
    for (std::size_t k = 0; k < perkSlots.size(); ++k) {
        PerkSlot* slot = perkSlots[k].get();
        if (slot == nullptr || slot->current != nullptr) continue;
        slot->current = currentViewPerk;
        if (k < worn_.size()) worn_[k] = currentViewPerk;
        break;
    }
    currentViewPerk = nullptr;
    ProgressUi::SetText(perkNameTitle, "choose perk");
    ProgressUi::SetText(perkDescriptionText, "");
}

void PerkManager::MovePerk(platform::GameObject* transform) {
    if (transform == nullptr) return;
    platform::GameObject* icon = transform->FindChild(kIconName);
    if (icon == nullptr) return;
    // Every icon-free base takes the icon in turn, so it ends in the last
    // one of the list.
    for (const platform::Handle<platform::GameObject>& base : baseTransforms) {
        // A base is free while its icon sits in a slot. With bases 0 and 2 free, the icon enters
        // base 0 first and then base 2, where it stays.
        platform::GameObject* holder = base.get();
        if (holder == nullptr || holder->FindChild(kIconName) != nullptr) continue;
        icon->SetParent(holder, false);
        icon->transform().localPosition = glm::vec3(0.0f);
    }
    ProgressUi::SetButtonInteractable(*icon, true);
    icon->transform().localPosition = glm::vec3(0.0f);
    icon->transform().localRotation = 0.0f;
}

// Clears both records of the slot. The icon is not touched, so MovePerk has to be called as well
// to return it to the collection.
void PerkManager::RemovePerk(int slotIndex) {
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= perkSlots.size()) {
        platform::Log::Error("RemovePerk: no slot " + std::to_string(slotIndex));
        return;
    }
    if (PerkSlot* slot = perkSlots[static_cast<std::size_t>(slotIndex)].get()) slot->current = nullptr;
    worn_[static_cast<std::size_t>(slotIndex)] = nullptr;
}

std::vector<const Perk*> PerkManager::WearedPerks() const {
    std::vector<const Perk*> perks;
    perks.reserve(perkSlots.size());
    for (std::size_t k = 0; k < perkSlots.size(); ++k) {
        const PerkSlot* slot = perkSlots[k].get();
        // A live slot answers from its own field; worn_ stands in when its object is gone. With
        // worn_ holding A, null, B and the row gone, the result is A, null, B.
        perks.push_back(slot != nullptr ? slot->current : (k < worn_.size() ? worn_[k] : nullptr));
    }
    return perks;
}

// ------------------------------------------------------------ application

void PerkManager::GoPerks() {
    if (perksActivated) return;
    GoPerks(Player::Instance(), Flashlight::Instance(), Entities::Instance(), MapManager::Instance());
}

void PerkManager::GoPerks(Player* player, Flashlight* flashlight, Entities* entities, MapManager* mapManager) {
    if (perksActivated) return;
    for (const Perk* perk : WearedPerks()) {
        if (perk == nullptr) continue;
        for (const Stat& stat : perk->stats) ApplyStat(stat, player, flashlight, entities, mapManager);
    }
    // Many stats are added onto the current value, so a second pass would count them twice. The
    // flag is set even when targets were missing, and their skipped stats are not retried.
    perksActivated = true;
}

void PerkManager::ApplyStat(const Stat& stat, Player* player, Flashlight* flashlight, Entities* entities,
                            MapManager* mapManager) {
    const float value = stat.value;
    switch (stat.type) {
    case StatType::Speed:
        if (!Present(player, stat.type)) return;
        player->speed += value;
        player->CheckSpeed();
        return;
    case StatType::BatteryBreakable:
        if (Present(flashlight, stat.type)) flashlight->batteryBreakable += AsInteger(value);
        return;
    case StatType::MaxInsane:
        if (Present(player, stat.type)) player->maxInsane += AsInteger(value);
        return;
    case StatType::GainingInsane:
        if (Present(player, stat.type)) player->insaneMultiplayer += value;
        return;
    case StatType::EntitiesMaxRage:
        if (Present(entities, stat.type)) entities->maxRage += AsInteger(value);
        return;
    case StatType::HappyFaceRage:
        if (Present(entities, stat.type)) entities->happyfaceFrequency += AsInteger(value);
        return;
    case StatType::MirrorCooldown:
        if (Present(player, stat.type)) player->mirrorCooldown += value;
        return;
    case StatType::EntityIsNear:
        if (Present(player, stat.type)) player->entityIsNear = true;
        return;
    case StatType::DisableHappyFace:
        if (Present(entities, stat.type)) entities->disableHappyFace = true;
        return;
    case StatType::UvLight:
        if (!Present(flashlight, stat.type)) return;
        // Sets rather than adds, so order counts: a BatteryBreakable stat of 2 applied before this
        // one is wiped to 0, while one applied after it leaves 2.
        flashlight->batteryBreakable = 0;
        flashlight->ChangeMode(true);
        return;
    case StatType::DisableDarkEffect:
        if (Present(flashlight, stat.type)) flashlight->darkEffect = false;
        return;
    case StatType::MoreShadowSalt:
        if (Present(player, stat.type)) player->shadowSaltModifier += AsInteger(value);
        return;
    case StatType::DarkEffectInsaneMultiplayer:
        if (Present(flashlight, stat.type)) flashlight->darkEffectInsaneMultiplayer += AsInteger(value);
        return;
    case StatType::FlashlightInner:
        if (Present(flashlight, stat.type)) flashlight->AddInner(value);
        return;
    case StatType::FlashlightOuter:
        if (Present(flashlight, stat.type)) flashlight->AddOuter(value);
        return;
    case StatType::MaxEffects:
        if (Present(player, stat.type)) player->maxEffects += AsInteger(value);
        return;
    case StatType::MimicDelay:
        if (Present(entities, stat.type)) entities->mimicDelay += value;
        return;
    case StatType::PersecutorInsane:
        if (Present(entities, stat.type)) entities->persecutorInsane += AsInteger(value);
        return;
    case StatType::PersecutorHands:
        if (Present(entities, stat.type)) entities->persecutorHandTaps += AsInteger(value);
        return;
    case StatType::Hardmode:
        if (Present(mapManager, stat.type)) mapManager->SetHardModeRecord();
        return;
    }
    // Any other number: not a stat this game knows; ignored.
}

// ------------------------------------------------------------ save record

std::vector<std::int32_t> PerkManager::PerksToList() const { return OwnedList::ToPositions(perksList, ownedPerks); }

// Reverses PerksToList except for the order: perks acquired as positions 4, 1 are saved as 1, 4
// and load that way. Stored positions 3, 9, 3 in a full list of five give one perk, the one at 3;
// 9 is logged.
std::vector<const Perk*> PerkManager::ListToPerks(const std::vector<std::int32_t>& positions) const {
    return OwnedList::FromPositions(perksList, positions, "perk");
}

} // namespace quillmere
