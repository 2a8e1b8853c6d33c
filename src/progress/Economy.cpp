/*
 * Holds the salt balance and sells a random perk, a random document and the extra perk slot. Start
 * copies the balance from the DataManager's record and takes handles to the two managers, then
 * shows the shop after a short wait. Each purchase checks the handle, the price and whether
 * anything is left, then deducts the salt, changes the manager and ends in CompletePurchase. That
 * order matters, because the save reads the balance and the goods from the live objects.
 */
#include "progress/Economy.h"

#include "platform/DigestWriter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "progress/AchivmentManager.h"
#include "progress/Data.h"
#include "progress/DataManager.h"
#include "progress/DocumentsManager.h"
#include "progress/PerkManager.h"
#include "progress/ProgressUi.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillmere {

namespace {

constexpr int kPurchaseSound = 2;

// An empty reference is skipped, so a scene may leave out a button.
void ShowIf(const platform::ObjectRef& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

Economy* Economy::Instance() { return Single::Get(); }

void Economy::Describe(platform::FieldSet<Economy>& f) {
    f.Add("shadowSalt", &Economy::shadowSalt);
    f.Add("perkCost", &Economy::perkCost).Add("docCost", &Economy::docCost);
    f.Add("adPerkSlotCost", &Economy::adPerkSlotCost);
    f.Add("ownedSsText", &Economy::ownedSsText).Add("ownedPerksText", &Economy::ownedPerksText);
    f.Add("ownedDocumentsText", &Economy::ownedDocumentsText).Add("perkCostText", &Economy::perkCostText);
    f.Add("docCostText", &Economy::docCostText).Add("perkSlotCostText", &Economy::perkSlotCostText);
    f.Add("buyRandomPerkBtn", &Economy::buyRandomPerkBtn).Add("buyRandomDocBtn", &Economy::buyRandomDocBtn);
    f.Add("buyAdditionalSlotBtn", &Economy::buyAdditionalSlotBtn);
}

void Economy::Awake() { Single::Claim(*this); }

void Economy::Start() {
    if (Instance() != this) return;
    StartSequence(LoadAndShow());
}

platform::Sequence Economy::LoadAndShow() {
    if (DataManager* data = DataManager::Instance()) shadowSalt = data->gameData.shadowSalt;
    else platform::Log::Error("Economy found no DataManager; the balance starts at " + std::to_string(shadowSalt));
    // Handles are kept instead of raw pointers, and every later use tests get() for null, as a
    // manager may be gone by then.
    if (PerkManager* perks = PerkManager::Instance()) perkManager = perks->handle<PerkManager>();
    if (DocumentsManager* docs = DocumentsManager::Instance()) documentManager = docs->handle<DocumentsManager>();
    co_await platform::Wait(0.1f);
    UpdateUi();
}

// A negative value is accepted and may take the balance below 0, since the lower limit is that of
// int. From 2147483640, adding 20 leaves 2147483647.
void Economy::AddSalt(int value) {
    // Held inside 32 bits: a balance past the top must not wrap to a debt.
    const std::int64_t sum = static_cast<std::int64_t>(shadowSalt) + value;
    shadowSalt = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int Economy::CalculateOnStats(int gainedInsane, int caffeDrank, int lootedCabinets) {
    // Each part is truncated separately, so remainders are not pooled: 1500 coffee gives 2, 700
    // insanity gives 2 and 12 cabinets give 2, for 6 salt in total.
    const int coffeePart = caffeDrank / 717;
    // 998 still gives 2, while 999 gives 0.
    const int insanityPart = gainedInsane <= 998 ? gainedInsane / 350 : 0;
    const int cabinetPart = lootedCabinets / 5;
    // Each part is at most a few million in size, so the sum cannot overflow.
    const int result = coffeePart + insanityPart + cabinetPart;
    // Negative statistics can make a part negative, as -700 insanity gives -2, so the total is
    // held at 0.
    return result < 0 ? 0 : result;
}

void Economy::BuyRandomPerk() {
    PerkManager* perks = perkManager.get();
    if (perks == nullptr) {
        platform::Log::Error("The shop has no perk manager; the perk purchase is ignored");
        return;
    }
    // Both checks come before the payment, so nothing is charged when no perk is left. A balance
    // equal to the price is enough: 14 salt at a cost of 14 leaves 0.
    if (shadowSalt < perkCost || perks->dontOwnedPerks.empty()) return;
    shadowSalt -= perkCost;
    perks->OwnRandomPerk();
    CompletePurchase();
}

void Economy::BuyRandomDoc() {
    DocumentsManager* docs = documentManager.get();
    if (docs == nullptr) {
        platform::Log::Error("The shop has no document manager; the document purchase is ignored");
        return;
    }
    if (shadowSalt < docCost || docs->dontOwnedDocuments.empty()) return;
    shadowSalt -= docCost;
    // Also rebuilds the not-owned list, which UpdateUi and CheckForLabRat read during
    // CompletePurchase.
    docs->OwnRandomDoc();
    CompletePurchase();
}

void Economy::BuyAdditionalPerkSlot() {
    PerkManager* perks = perkManager.get();
    if (perks == nullptr) {
        platform::Log::Error("The shop has no perk manager; the slot purchase is ignored");
        return;
    }
    if (shadowSalt < adPerkSlotCost || perks->AdditionalPerkSlot) return;
    shadowSalt -= adPerkSlotCost;
    // This flag is both the goods and the guard: it goes into the save record, and once true it
    // refuses a second payment.
    perks->AdditionalPerkSlot = true;
    perks->UpdatePerkIcons();
    CompletePurchase();
}

void Economy::CompletePurchase() {
    ProgressUi::PlaySound(kPurchaseSound);
    Data::Save();
    // A purchase reaches the disk at once: killing the game right after it
    // must not take the salt without the goods (or the goods without the salt).
    platform::PrefsStore::Instance().Flush();
    // Reads the stored record back into the DataManager. It must follow Save, or the store would
    // still give the record from before the purchase.
    if (DataManager* data = DataManager::Instance()) data->Refresh();
    UpdateUi();
    CheckForLabRat();
}

void Economy::UpdateUi() {
    // The balance text stands for the whole view; without it the other texts and buttons are left
    // alone too.
    if (!ownedSsText) return;
    ProgressUi::SetText(docCostText, fmt::format("x{}", docCost));
    ProgressUi::SetText(perkCostText, fmt::format("x{}", perkCost));
    ProgressUi::SetText(perkSlotCostText, fmt::format("x{}", adPerkSlotCost));
    // The balance puts the x after the number and prices put it before: 120 salt shows as "120x",
    // a cost of 8 as "x8".
    ProgressUi::SetText(ownedSsText, fmt::format("{}x", shadowSalt));
    if (DocumentsManager* docs = documentManager.get()) {
        ProgressUi::SetText(ownedDocumentsText,
                            fmt::format("{}/{}", docs->ownedDocuments.size(), docs->documentsList.size()));
        // The button follows the not-owned list, the same condition that BuyRandomDoc checks.
        ShowIf(buyRandomDocBtn, !docs->dontOwnedDocuments.empty());
    }
    if (PerkManager* perks = perkManager.get()) {
        ProgressUi::SetText(ownedPerksText, fmt::format("{}/{}", perks->ownedPerks.size(), perks->perksList.size()));
        ShowIf(buyRandomPerkBtn, !perks->dontOwnedPerks.empty());
        ShowIf(buyAdditionalSlotBtn, !perks->AdditionalPerkSlot);
    }
}

void Economy::CheckForLabRat() {
    PerkManager* perks = perkManager.get();
    DocumentsManager* docs = documentManager.get();
    if (perks == nullptr || docs == nullptr) return;
    // All three must be exhausted; one document left, for example, is enough to withhold the
    // achievement.
    if (!docs->dontOwnedDocuments.empty() || !perks->dontOwnedPerks.empty() || !perks->AdditionalPerkSlot) return;
    if (AchivmentManager* achievements = AchivmentManager::Instance()) achievements->GrantAchivment("labrat");
    else platform::Log::Error("No achievement manager to grant \"labrat\"");
}

void Economy::AddToDigest(platform::DigestWriter& digest) const {
    // The balance is the only value this class adds; prices and view references stay out.
    digest.Add(shadowSalt);
}

} // namespace quillmere
