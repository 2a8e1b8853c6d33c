/*
 * Shows the coins held in the inventory and reports a refused purchase. No total is stored: Coins
 * sums the slots on each call, both for the label and for judging a purchase. Buy compares the
 * sums before and after the inventory's turn, and an unchanged sum starts the timed notice.
 */
#include "player/VendingPurse.h"

#include "platform/GameObject.h"
#include "player/Inventory.h"
#include "player/Slot.h"

#include <string>
#include <utility>

namespace quillmere {

namespace {

void SetLabel(const platform::ComponentRef<platform::Text>& label, std::string value) {
    if (platform::Text* text = label.get(); text && text->text != value) text->text = std::move(value);
}

} // namespace

void VendingPurse::Describe(platform::FieldSet<VendingPurse>& f) {
    f.Add("coinsText", &VendingPurse::coinsText).Add("noticeText", &VendingPurse::noticeText);
    f.Add("noticeSeconds", &VendingPurse::noticeSeconds);
}

std::int32_t VendingPurse::Coins() {
    const Inventory* inventory = Inventory::Instance();
    const Item* coin = inventory ? inventory->coin.get() : nullptr;
    // Without this exit a null coin would equal the null content of empty slots, and their counts
    // would be added.
    if (!coin) return 0;
    std::int32_t coins = 0;
    for (const auto& ref : inventory->slots) {
        if (const Slot* slot = ref.get(); slot && slot->content == coin) coins += slot->count;
    }
    return coins;
}

void VendingPurse::Buy(const Item* item) {
    Inventory* inventory = Inventory::Instance();
    if (!inventory || !item) return;
    // The inventory decides; the panel only reads the outcome, so the rule
    // (five coins from the first coin slot) stays in one place.
    const std::int32_t before = Coins();
    inventory->BuyItem(item);
    ShowCoins();
    // Ends the timer of an earlier refusal. With noticeSeconds at 2, a second refusal 1.5 seconds
    // after the first would otherwise be wiped after half a second.
    StopAllSequences();
    if (Coins() == before) StartSequence(ShowRefusal());
    else SetLabel(noticeText, "");
}

void VendingPurse::OnEnable() {
    SetLabel(noticeText, "");
    ShowCoins();
}

void VendingPurse::Update() { ShowCoins(); }

void VendingPurse::ShowCoins() {
    const std::int32_t coins = Coins();
    SetLabel(coinsText, std::to_string(coins) + (coins == 1 ? " coin" : " coins"));
}

platform::Sequence VendingPurse::ShowRefusal() {
    SetLabel(noticeText, Inventory::kNotEnoughMoney);
    co_await platform::WaitRealtime(noticeSeconds);
    SetLabel(noticeText, "");
}

} // namespace quillmere
