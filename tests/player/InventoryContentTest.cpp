/*
 * Runs the inventory code against the game's real records and prefabs instead of hand-made ones.
 * One test checks the records alone, one clicks through the inventory and vending panels, and one
 * places pickups and escapes and reads their components. Expected items are looked up by id and
 * compared as pointers, so a match means that a slot or pickup holds the library's own record. The
 * panel test is one sequence, in which each press works on the slots left by the steps before it.
 */
#include "content/SharedContentFixture.h"

#include "content/Item.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/Interaction.h"
#include "player/Inventory.h"
#include "player/Pickup.h"
#include "player/Slot.h"

#include <set>

namespace quillmere::testing {
namespace {

/// The game's own item records, pickups, panels and escapes, read from data/.
class InventoryContentTest : public SharedContentTest {
protected:
    const Item* ItemRecord(const std::string& id) const { return library_.FindRecord<Item>(id); }
    // ASSERT_NE needs a function that returns void, and on failure it leaves only Press: the
    // calling test carries on after a wrong path.
    static void Press(platform::GameObject& root, const std::string& path) {
        platform::GameObject* object = root.FindPath(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<platform::Button>()->Press();
    }
};

TEST_F(InventoryContentTest, EveryItemKindAndQuestItemHasARecord) {
    std::set<ItemAction> actions;
    for (const Item* item : library_.Records<Item>()) {
        actions.insert(item->ActionIndex);
        EXPECT_FALSE(item->IndexName.empty());
        EXPECT_TRUE(item->Sprite) << item->IndexName;
    }
    // The set keeps one entry for each distinct ActionIndex, so items that share an action count
    // once.
    EXPECT_EQ(actions.size(), 12u) << "one record at least for every ItemAction";
    for (const char* id : {"plush_bear", "knife", "ladder", "book", "lighter", "crucifix", "coin", "red_chalk"}) {
        EXPECT_NE(ItemRecord(id), nullptr) << id;
    }
}

TEST_F(InventoryContentTest, ThePanelsBuySelectAndUse) {
    platform::GameObject& inventoryRoot = Place("panels/InventoryPanel");
    platform::GameObject& vendingRoot = Place("panels/VendingPanel");
    Inventory* inventory = Inventory::Instance();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->slots.size(), 8u);
    EXPECT_EQ(inventory->coin.get(), ItemRecord("coin"));
    EXPECT_EQ(inventory->plushBear.get(), ItemRecord("plush_bear"));
    // The six coins stack in slot 0. Paying 5 leaves 1 there, so the slot stays taken and the
    // candy has to land in slot 1.
    for (int i = 0; i < 6; ++i) inventory->AddItem(ItemRecord("coin"));
    inventoryRoot.FindChild("Panel")->SetActive(true);
    vendingRoot.FindChild("Panel")->SetActive(true);
    Frames(1);

    Press(vendingRoot, "Panel/Offer/Buy Purple candy");
    EXPECT_EQ(inventory->slots[0]->count, 1) << "6 coins - 5";
    EXPECT_EQ(inventory->slots[1]->content, ItemRecord("purple_candy"));
    EXPECT_EQ(inventory->itemProfitListText->text, "+ Purple candy");
    auto* listAnimator = inventory->itemProfitListText->gameObject().GetComponent<platform::Animator>();
    ASSERT_NE(listAnimator, nullptr) << "the item list line pops in through its animator";
    Frames(1);
    EXPECT_EQ(listAnimator->currentState(), "pop");

    // Slot1 is the slot with index 1, where the candy went. Using that single candy empties the
    // slot and puts the name label back to its unselected text.
    Press(inventoryRoot, "Panel/Slots/Slot1");
    EXPECT_EQ(inventory->itemNameText->text, "Purple candy");
    EXPECT_EQ(inventory->itemStackcountText->text, "1");
    Press(inventoryRoot, "Panel/UseButton");
    EXPECT_EQ(inventory->slots[1]->content, nullptr);
    EXPECT_EQ(inventory->itemNameText->text, "select item");
}

TEST_F(InventoryContentTest, PickupsAndEscapesCarryTheirInteractions) {
    for (const auto& [name, id] : std::initializer_list<std::pair<const char*, const char*>>{
             {"items/PlushBear", "plush_bear"}, {"items/Knife", "knife"}, {"items/Ladder", "ladder"},
             {"items/Book", "book"}, {"items/Lighter", "lighter"}, {"items/Crucifix", "crucifix"}}) {
        platform::GameObject& lying = Place(name);
        Frames(1);
        ASSERT_NE(lying.GetComponent<Pickup>(), nullptr) << name;
        EXPECT_EQ(lying.GetComponent<Pickup>()->item.get(), ItemRecord(id));
        EXPECT_EQ(lying.GetComponent<Interaction>()->interactionType, InteractionType::Pickup);
        // The sprite is drawn by the pickup's first child, not by its root. Comparing the assets
        // ties the look of the lying item to its record.
        EXPECT_EQ(lying.child(0).GetComponent<platform::SpriteRenderer>()->sprite.asset, ItemRecord(id)->Sprite.asset);
    }
    EXPECT_EQ(Place("escapes/Pentagram").GetComponent<Interaction>()->interactionType, InteractionType::Pentagram);
    EXPECT_EQ(Place("escapes/Ladder").GetComponent<Interaction>()->interactionType, InteractionType::Ladder);
}

} // namespace
} // namespace quillmere::testing
