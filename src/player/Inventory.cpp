/*
 * Keeps the player's items in slots, shows gains and losses as short-lived text lines, applies
 * items on use and carries the slots between runs. A slot is empty when its content is null; count
 * matters only beside a content. UpdateInventoryTexts picks viewSlot, and Useitem acts on that
 * slot, so selection has to come first. Changes to the items announce themselves through
 * ViewItemOnList, whose sequences share listLines_. DoSave writes the slots into MapManager and
 * Start reads them back when its saved flag is set.
 */
#include "player/Inventory.h"

#include "content/EffectType.h"
#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/content/Prototype.h"
#include "player/Flashlight.h"
#include "player/Player.h"
#include "player/Slot.h"
#include "player/UiUpdater.h"
#include "shell/AudioManager.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/Room.h"

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kSoundPurchase = 2;
constexpr std::int32_t kBatteryFull = 1000;
constexpr std::int32_t kBatteryCharge = 500;
constexpr std::int32_t kCoffeeMillilitres = 239;
constexpr std::int32_t kPillsRage = -6;
constexpr float kListLineSeconds = 2.0f;

// Labels are optional: an unset one is skipped.
void SetLabel(const platform::ComponentRef<platform::Text>& label, const std::string& value) {
    if (platform::Text* text = label.get()) text->text = value;
}

} // namespace

Inventory* Inventory::Instance() { return Single::Get(); }

void Inventory::Describe(platform::FieldSet<Inventory>& f) {
    f.Add("slots", &Inventory::slots);
    f.Add("itemNameText", &Inventory::itemNameText).Add("itemDescriptionText", &Inventory::itemDescriptionText);
    f.Add("itemStackcountText", &Inventory::itemStackcountText);
    f.Add("itemProfitListText", &Inventory::itemProfitListText).Add("earlierListTexts", &Inventory::earlierListTexts);
    f.Add("coin", &Inventory::coin).Add("plushBear", &Inventory::plushBear).Add("knife", &Inventory::knife);
    f.Add("ladder", &Inventory::ladder).Add("lighter", &Inventory::lighter).Add("crucifix", &Inventory::crucifix);
    f.Add("book", &Inventory::book).Add("redchalk", &Inventory::redchalk);
}

void Inventory::Awake() { Single::Claim(*this); }

void Inventory::Start() {
    TakeInstances();
    // Without a save the slots keep their configured content.
    if (mapManager && mapManager->saved) Restore();
}

// Fills only null pointers, so calling it again before a use or a save is cheap and picks up
// instances that came later.
void Inventory::TakeInstances() {
    if (!player) player = Player::Instance();
    if (!flashlight) flashlight = Flashlight::Instance();
    if (!mapManager) mapManager = MapManager::Instance();
}

// Null stands both for an index out of range and for an unset reference, so callers need one test.
Slot* Inventory::SlotAt(std::size_t index) const { return index < slots.size() ? slots[index].get() : nullptr; }

// Holding -------------------------------------------------------------------------------------------

void Inventory::AddItem(const Item* item) {
    // An absent item (an unset loot entry or chest content) has no name and
    // no slot; taking it in would make an empty slot look full.
    if (!item) return;
    // Stacks are searched through all slots before an empty one is taken. With an empty slot first
    // and three coins in the second, a new coin makes four in the second instead of starting
    // another stack.
    for (const auto& ref : slots) {
        Slot* slot = ref.get();
        if (slot && slot->content == item) {
            slot->count += 1;
            ViewItemOnList("+ " + item->IndexName);
            return;
        }
    }
    for (const auto& ref : slots) {
        Slot* slot = ref.get();
        if (slot && !slot->content) {
            slot->content = item;
            slot->count = 1;
            ViewItemOnList("+ " + item->IndexName);
            return;
        }
    }
    // Reached when no slot holds the item and none is empty; the slots stay as they were and no
    // line is shown.
    platform::Log::Info("Inventory is full !");
}

bool Inventory::HasItem(const Item* item) const {
    if (!item) return false;
    // Looks at content only, which is why code that brings a count to 0 must also clear the
    // content.
    return std::any_of(slots.begin(), slots.end(), [item](const auto& ref) {
        const Slot* slot = ref.get();
        return slot && slot->content == item;
    });
}

void Inventory::DeleteItem(const Item* item) {
    if (!item) return;
    for (const auto& ref : slots) {
        Slot* slot = ref.get();
        // Takes one unit from the first slot that holds the item; the return below leaves later
        // slots alone.
        if (!slot || slot->content != item) continue;
        slot->count -= 1;
        ViewItemOnList("-1 " + item->IndexName);
        if (slot->count <= 0) {
            slot->content = nullptr;
            slot->UpdateSlot();
        }
        return;
    }
}

void Inventory::BuyItem(const Item* item) {
    // Without a coin reference, an item or a slot with coins, the purchase ends silently; only too
    // few coins write to the log.
    const Item* currency = coin.get();
    if (!currency || !item) return;
    Slot* purse = nullptr;
    for (const auto& ref : slots) {
        if (Slot* slot = ref.get(); slot && slot->content == currency) {
            purse = slot;
            break;
        }
    }
    if (!purse) return;
    if (purse->count < kPrice) {
        platform::Log::Info(kNotEnoughMoney);
        return;
    }
    const std::int32_t before = purse->count;
    purse->count -= kPrice;
    // Paying with the last coins frees their slot before AddItem runs, so the bought item can move
    // into it even when every other slot is taken.
    if (before == kPrice) purse->content = nullptr; // the picture refreshes when the panel opens
    AddItem(item);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(kSoundPurchase);
}

// Panel texts ----------------------------------------------------------------------------------------

void Inventory::UpdateInventoryTexts(int index) {
    // Tested before the cast, which would turn -1 into a huge index. A bad index or an empty slot
    // leaves the previous selection and its texts in place.
    if (index < 0) return;
    Slot* slot = SlotAt(static_cast<std::size_t>(index));
    if (!slot || !slot->content) return;
    SetLabel(itemNameText, slot->content->IndexName);
    SetLabel(itemDescriptionText, slot->content->Description);
    SetLabel(itemStackcountText, std::to_string(slot->count));
    // From here on Useitem and UpdateItemCount work on this slot.
    viewSlot = slot;
}

void Inventory::ResetInventoryText() {
    SetLabel(itemNameText, "select item");
    SetLabel(itemDescriptionText, "");
    SetLabel(itemStackcountText, "");
    viewSlot = nullptr;
}

void Inventory::UpdateItemCount() {
    if (viewSlot) SetLabel(itemStackcountText, std::to_string(viewSlot->count));
}

void Inventory::ViewItemOnList(const std::string& str) {
    // Stops the timers of earlier lines; otherwise the previous line's sequence would wake and
    // blank the new one too early. It stops all sequences of this component, so any other sequence
    // started here would end as well.
    StopAllSequences();
    if (!gameObject().activeInHierarchy()) {
        // No timed sequence can run on an inactive object: show the line as it is.
        SetLabel(itemProfitListText, str);
        return;
    }
    StartSequence(SetStringOnItemList(str));
    // Relies on the sequence above having run up to its first wait, since that is where the new
    // line joins listLines_. A single line needs no second timer.
    if (listLines_.size() > 1) StartSequence(ExpireEarlierLines());
}

// The text is taken by value so that it lives in the coroutine; a reference to the caller's
// temporary string would dangle after the wait.
platform::Sequence Inventory::SetStringOnItemList(std::string text) {
    const double now = platform::Time::time();
    // The timers that would have removed these lines may have been stopped by ViewItemOnList, so
    // expired ones are dropped here.
    std::erase_if(listLines_, [now](const ListLine& line) { return line.until <= now; });
    listLines_.push_back({text, now + kListLineSeconds});
    // One place for the newest line plus one per earlier label: with two labels, a fourth line
    // pushes out the oldest.
    const std::size_t room = 1 + earlierListTexts.size();
    if (listLines_.size() > room) listLines_.erase(listLines_.begin(), listLines_.end() - static_cast<std::ptrdiff_t>(room));
    ShowEarlierLines();
    SetLabel(itemProfitListText, "");
    SetLabel(itemProfitListText, text);
    if (platform::Text* label = itemProfitListText.get()) {
        if (auto* animator = label->gameObject().GetComponent<platform::Animator>()) animator->SetTrigger("trigger");
    }
    co_await platform::Wait(kListLineSeconds);
    SetLabel(itemProfitListText, "");
    // The newest line has the latest end, so everything before it is due as well and the whole
    // list can go.
    listLines_.clear();
    ShowEarlierLines();
}

platform::Sequence Inventory::ExpireEarlierLines() {
    // The newest line is the last to go and its own sequence clears it, so
    // the lines are looked at again after every wait: that sequence may have
    // cleared them meanwhile (lines that came in one frame go in one frame).
    while (listLines_.size() > 1) {
        // Lines added at 0.0 s and 0.5 s: the sequence started with the second waits 1.5 s, drops
        // the first at 2.0 s and ends, as one line is left. That line goes at 2.5 s.
        const double left = listLines_.front().until - platform::Time::time();
        if (left > 0.0) {
            co_await platform::Wait(static_cast<float>(left));
            continue;
        }
        listLines_.erase(listLines_.begin());
        ShowEarlierLines();
    }
}

void Inventory::ShowEarlierLines() {
    // earlierListTexts[0] sits just above the newest line and shows the one before it.
    const std::size_t earlier = listLines_.empty() ? 0 : listLines_.size() - 1;
    for (std::size_t i = 0; i < earlierListTexts.size(); ++i) {
        // With lines A, B, C, earlier is 2: label 0 shows B, label 1 shows A, and further labels
        // are blanked.
        SetLabel(earlierListTexts[i], i < earlier ? listLines_[earlier - 1 - i].text : std::string());
    }
}

// Using items ------------------------------------------------------------------------------------------

void Inventory::Useitem() {
    // Kept in a local because ResetInventoryText clears viewSlot before this method is done.
    Slot* slot = viewSlot;
    if (!slot || !slot->content || slot->count < 1) return;
    TakeInstances();
    // Refers to the item itself, not to the slot, so its name stays readable after the slot's
    // content is cleared.
    const Item& item = *slot->content;
    if (AudioManager* audio = AudioManager::Instance(); audio && !item.Sound.empty()) {
        audio->PlaySoundWithRPitch(platform::SharedClips().Get(item.Sound));
    }
    // The sound has been started by now, so an item that is not consumed is heard too.
    const bool consumed = ApplyUse(item);
    if (consumed) {
        slot->count -= 1;
        ViewItemOnList("- " + item.IndexName);
        UpdateItemCount();
        if (slot->count <= 0) {
            slot->content = nullptr;
            slot->UpdateSlot();
            ResetInventoryText();
        }
        // A use that ended the run (a blue candy can kill) saved the slots
        // before the item was taken: save again so the eaten item is not
        // carried into the next run.
        if (player && player->runEnded() && mapManager && mapManager->saved) DoSave();
    }
    if (UiUpdater* hud = UiUpdater::I()) hud->UpdateUi();
}

// Carries out the item's action and returns whether one unit is used up. None and Lighter keep the
// item; the other actions consume it even when the player, map or flashlight they act on is
// absent.
bool Inventory::ApplyUse(const Item& item) {
    switch (item.ActionIndex) {
    case ItemAction::None: return false;
    case ItemAction::Battery:
        // A charge of 700 would reach 1200 and is held at 1000. The light itself is not switched
        // on.
        if (flashlight) flashlight->battery = std::min(flashlight->battery + kBatteryCharge, kBatteryFull);
        return true;
    case ItemAction::Caffe:
        if (player) {
            if (player->stats.size() > 1) player->stats[1] += kCoffeeMillilitres;
            player->AddEffect(90.0f, EffectType::Speed);
        }
        return true;
    case ItemAction::Pills:
        if (Entities* director = Entities::Instance()) director->GainRage(kPillsRage);
        if (player) {
            // The cast drops the fraction: insane 100 gives 22.2 and takes off 22.
            player->ReduceInsane(static_cast<int>(static_cast<float>(player->insane) / 4.5f));
            player->Speak({"Something changed with me", "No one is following me anymore?"});
        }
        return true;
    case ItemAction::ReduceInsane:
        // A larger share than the pills take: insane 100 gives 57.1 and takes off 57.
        if (player) player->ReduceInsane(static_cast<int>(static_cast<float>(player->insane) / 1.75f));
        return true;
    case ItemAction::PlaceSaltCircle:
        if (player) {
            if (const platform::Prototype* circle = player->saltCircle.get()) {
                platform::Engine::Current().Instantiate(*circle, nullptr, player->transform().position());
            }
        }
        return true;
    case ItemAction::Magnifier:
        if (Map* map = Map::Instance()) {
            map->ShowSpecialRoom();
            map->ShowSpecialRoom();
        }
        return true;
    case ItemAction::RedCandy: {
        // Rolled before the player check, so a number is drawn either way. Up to 20 reverses
        // insanity, 21 to 40 slows, and anything higher speeds up, both effects for 20 seconds.
        const int r = platform::Random::Range(0, 101);
        if (!player) return true;
        if (r <= 20) player->RevarseInsane();
        else if (r <= 40) player->AddEffect(20.0f, EffectType::Slowness);
        else player->AddEffect(20.0f, EffectType::Speed);
        return true;
    }
    case ItemAction::BlueCandy: {
        const int r = platform::Random::Range(1, 101);
        if (!player) return true;
        // A roll of 49 still reverses; from 50 on the current value is added to itself, so insane
        // 40 asks for 40 more.
        if (r < 50) player->RevarseInsane();
        else player->AddInsane(player->insane, DeathType::Stupidity);
        return true;
    }
    case ItemAction::PurpleCandy: return true;
    case ItemAction::Lighter:
        if (Map* map = Map::Instance()) {
            if (Room* room = map->CurrentRoom()) room->SetRoomLight(true);
        }
        return false;
    case ItemAction::Crucifix:
        if (Entities* director = Entities::Instance()) director->RemoveRandomEntity();
        return true;
    }
    // Reached only by an ActionIndex that matches no case; the item is kept.
    return false;
}

// Carrying between runs ----------------------------------------------------------------------------

void Inventory::DoSave() {
    TakeInstances();
    if (!mapManager) return;
    // The lists are emptied first, so a second save in the same run replaces the first instead of
    // being appended to it.
    mapManager->content.clear();
    mapManager->count.clear();
    mapManager->saved = true;
    for (const auto& ref : slots) {
        const Slot* slot = ref.get();
        // An unset slot still writes an entry, null with 0, so that entry i belongs to slot i when
        // Restore reads it.
        mapManager->content.push_back(slot ? slot->content : nullptr);
        mapManager->count.push_back(slot ? slot->count : 0);
    }
}

void Inventory::Restore() {
    // One saved entry per slot of the inventory that saved; an inventory
    // with more slots than were saved keeps the rest as configured.
    const std::size_t saved = std::min(mapManager->content.size(), mapManager->count.size());
    const std::size_t n = std::min(slots.size(), saved);
    for (std::size_t i = 0; i < n; ++i) {
        Slot* slot = slots[i].get();
        if (!slot) continue;
        // Saved empty slots are copied too: a null entry clears whatever the slot was configured
        // with.
        slot->content = mapManager->content[i];
        slot->count = mapManager->count[i];
    }
}

} // namespace quillmere
