#pragma once

#include "content/Item.h"
#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/SingleInstance.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace quillmere {

class Flashlight;
class MapManager;
class Player;
class Slot;

/// The items the player carries: a fixed row of slots where items of one
/// kind stack, the inventory panel's texts, the item list line shown when
/// something is gained or lost, the vending machine's purchases and the use
/// of each item kind. At the end of a run the slots are saved into
/// MapManager; the next run scene restores them.
///
/// One live instance, reached through Instance(). Put it on an object that
/// stays active while the panel is closed (the panel is a child): the item
/// list line runs as a timed sequence on it.
///
/// Hooks: Awake sets the instance; the first frame (Start) takes the player,
/// the flashlight and MapManager and restores a carried inventory.
class Inventory final : public platform::Component {
public:
    static Inventory* Instance();
    /// One per scene; the newest instance is the live one.
    using Single = platform::SingleInstance<Inventory, platform::InstanceLifetime::OneSceneNewest()>;

    static constexpr int kPrice = 5; ///< coins per item at the vending machine
    /// What a purchase that lacks coins says.
    static constexpr const char* kNotEnoughMoney = "You don't have enough money";

    Player* player = nullptr;         ///< taken on the first frame
    Flashlight* flashlight = nullptr; ///< taken on the first frame
    MapManager* mapManager = nullptr; ///< taken on the first frame
    /// The capacity, in panel order.
    std::vector<platform::ComponentRef<Slot>> slots;
    platform::ComponentRef<platform::Text> itemNameText;
    platform::ComponentRef<platform::Text> itemDescriptionText;
    platform::ComponentRef<platform::Text> itemStackcountText;
    /// The item list line; an Animator on its object gets "trigger" for each line.
    platform::ComponentRef<platform::Text> itemProfitListText;
    /// Labels for the lines shown just before the newest, nearest first: a
    /// chest that gives several items shows each of them, in order, instead
    /// of only the last. Each earlier line leaves 2 s after it came.
    std::vector<platform::ComponentRef<platform::Text>> earlierListTexts;
    platform::RecordRef<Item> coin; ///< the vending machine's currency
    platform::RecordRef<Item> plushBear;
    platform::RecordRef<Item> knife;
    platform::RecordRef<Item> ladder;
    platform::RecordRef<Item> lighter;
    platform::RecordRef<Item> crucifix;
    platform::RecordRef<Item> book;
    platform::RecordRef<Item> redchalk; ///< carried for the content; no behaviour reads it
    /// The slot selected in the panel, or null.
    Slot* viewSlot = nullptr;

    static void Describe(platform::FieldSet<Inventory>& f);

    /// Stacks onto the first slot of that kind, else takes the first empty
    /// slot, and shows "+ name"; with no room the item is lost ("Inventory
    /// is full !" in the log). A null item is ignored.
    void AddItem(const Item* item);
    /// Some slot holds the kind (the count is not looked at); false for null.
    bool HasItem(const Item* item) const;
    /// Takes one unit from the first slot of that kind and shows "-1 name".
    void DeleteItem(const Item* item);
    /// The vending machine: 5 coins for the item and the purchase sound.
    /// Without a coin slot nothing happens; with fewer than 5 coins the log
    /// says so.
    void BuyItem(const Item* item);
    /// Uses the item of the selected slot (see the item kinds), consuming
    /// one unless it is kept, then refreshes the HUD.
    void Useitem();
    /// Selects slot index and shows its item's name, description and count;
    /// an empty slot (or an index outside the row) changes nothing.
    void UpdateInventoryTexts(int index);
    /// "select item", empty description and count, nothing selected.
    void ResetInventoryText();
    /// Shows one item list line for 2 seconds of game time; a newer line
    /// takes the line's place at once, and the lines still showing move up
    /// into the earlier labels (as many as there are), oldest on top.
    void ViewItemOnList(const std::string& str);
    /// Writes the slots into MapManager for the next run.
    void DoSave();

protected:
    void Awake() override;
    void Start() override;

private:
    /// Fills the slots that have a saved entry; slots beyond the saved lists
    /// keep their configured state.
    void Restore();
    /// Writes the selected slot's count into the count label.
    void UpdateItemCount();
    platform::Sequence SetStringOnItemList(std::string text);
    /// Takes each earlier line away when its 2 seconds are over.
    platform::Sequence ExpireEarlierLines();
    /// Writes the lines before the newest into the earlier labels.
    void ShowEarlierLines();
    /// Applies the use of the item; false when the item is kept.
    bool ApplyUse(const Item& item);
    void TakeInstances();
    Slot* SlotAt(std::size_t index) const;

    struct ListLine {
        std::string text;
        double until = 0.0; ///< game time at which the line goes
    };
    /// The item list lines showing, oldest first; the last is the newest.
    std::vector<ListLine> listLines_;
};

} // namespace quillmere
