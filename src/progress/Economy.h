#pragma once

#include "content/SceneIndex.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SingleInstance.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <cstdint>

namespace quillmere {

class DocumentsManager;
class PerkManager;

/// The shadow salt balance and the main menu's shop: a random perk, a random
/// document and the additional perk slot. Also the rule that turns a run's
/// statistics into salt.
///
/// Travels from one menu visit to the next: a newcomer in the menu scene
/// replaces the surviving instance, a newcomer elsewhere destroys itself.
class Economy final : public platform::Component {
public:
    static Economy* Instance();
    /// Travels from one menu visit to the next.
    using Single = platform::SingleInstance<Economy, kMenuVisitLifetime>;

    /// Current balance; loaded from the save record when the scene starts.
    /// Purchases never make it negative.
    std::int32_t shadowSalt = 0;

    // Prices (configured).
    int perkCost = 14;
    int docCost = 8;
    int adPerkSlotCost = 40;

    // The shop's view (configured; missing when the scene has no shop).
    platform::ComponentRef<platform::Text> ownedSsText;
    platform::ComponentRef<platform::Text> ownedPerksText;
    platform::ComponentRef<platform::Text> ownedDocumentsText;
    platform::ComponentRef<platform::Text> perkCostText;
    platform::ComponentRef<platform::Text> docCostText;
    platform::ComponentRef<platform::Text> perkSlotCostText;
    platform::ObjectRef buyRandomPerkBtn;
    platform::ObjectRef buyRandomDocBtn;
    platform::ObjectRef buyAdditionalSlotBtn;

    /// Taken from the live managers when the scene starts.
    platform::Handle<PerkManager> perkManager;
    platform::Handle<DocumentsManager> documentManager;

    /// Adds to the balance; nothing is saved or shown until the next save.
    /// The end screen of a run credits its salt here.
    void AddSalt(int value);

    /// Salt earned by a run: coffee (millilitres) / 717 + cabinets / 5 +
    /// insanity / 350 while insanity is at most 998 (0 from 999 on), never
    /// below 0. Integer arithmetic, truncating toward zero.
    static int CalculateOnStats(int gainedInsane, int caffeDrank, int lootedCabinets);

    // Buy buttons. A refused purchase (too little salt, nothing left, slot
    // already owned) changes nothing and gives no feedback; one that goes
    // through plays the purchase sound, saves and refreshes the shop.
    void BuyRandomPerk();
    void BuyRandomDoc();
    void BuyAdditionalPerkSlot();

    /// Refreshes the prices, balance, owned counts and which buy buttons show;
    /// does nothing without the shop's view.
    void UpdateUi();

    static void Describe(platform::FieldSet<Economy>& f);

protected:
    void Awake() override;
    void AddToDigest(platform::DigestWriter& digest) const override;
    /// Loads the balance, takes the managers, and refreshes the shop 0.1 s
    /// later (when the perk and document managers have loaded).
    void Start() override;

private:
    platform::Sequence LoadAndShow();
    /// Pays, plays the purchase sound, saves, refreshes, checks "labrat".
    void CompletePurchase();
    /// Grants "labrat" when nothing is left to buy.
    void CheckForLabRat();
};

} // namespace quillmere
