/*
 * Places real templates from the content library in a scene and checks that their parts work
 * together. The first test plays through the code chest: it reads the digits shown in the corner,
 * dials them with the panel's buttons and looks for the reward in the inventory. The second places
 * the furniture spots one after another and checks that each has picked a piece of furniture.
 */
#include "content/SharedContentFixture.h"

#include "content/Item.h"
#include "platform/content/ContentLibrary.h"
#include "platform/ui/Button.h"
#include "player/Inventory.h"
#include "player/Slot.h"
#include "world/AdditionalDataManager.h"
#include "world/Chest.h"
#include "world/Lock.h"
#include "world/LockInput.h"
#include "world/Number.h"
#include "world/RandomFurniture.h"

namespace quillmere::testing {
namespace {

/// The game's own furniture content, read from data/.
class ChestContentTest : public SharedContentTest {};

TEST_F(ChestContentTest, DiallingTheDigitsShownInTheHouseOpensTheCodeChest) {
    // The inventory stays inactive until its four slots are listed, so it never runs with a
    // half-filled list.
    platform::GameObject& inventoryObject = Create("Inventory");
    inventoryObject.SetActive(false);
    Inventory& inventory = inventoryObject.AddComponent<Inventory>();
    for (int i = 0; i < 4; ++i) inventory.slots.emplace_back(&Create("Slot", &inventoryObject).AddComponent<Slot>());
    inventoryObject.SetActive(true);
    auto& data = Create("RunData").AddComponent<AdditionalDataManager>();
    // The digits are drawn at random, so the test can't know the code and has to read it from the
    // numbers on show, as a player would.
    data.SetList({{"Red", 0, AdditionalDataStartType::RandomNumber},
                  {"Green", 0, AdditionalDataStartType::RandomNumber},
                  {"Blue", 0, AdditionalDataStartType::RandomNumber}});
    platform::GameObject& panelRoot = Place("locks/LockPanel");
    platform::GameObject& corner = Place("furniture/CodeCorner");
    Frames(60); // the numbers read their values, the chest registers with the lock

    Chest* chest = corner.GetComponentInChildren<Chest>();
    ASSERT_NE(chest, nullptr);
    chest->OpenChest();
    platform::GameObject* panel = panelRoot.FindChild("Panel");
    ASSERT_TRUE(panel->activeSelf());
    // The order ties each colour to its wheel: red to Wheel0, green to Wheel1, blue to Wheel2.
    const char* colours[] = {"NumberRed", "NumberGreen", "NumberBlue"};
    for (int i = 0; i < 3; ++i) {
        const int shown = corner.FindChild(colours[i])->GetComponent<Number>()->number;
        auto* button = panel->FindChild("Wheel" + std::to_string(i))->GetComponent<platform::Button>();
        // One press moves a wheel one step, so a shown 3 takes three presses.
        for (int press = 0; press < shown; ++press) button->Press();
    }
    // Nothing confirms the code: dialling alone must open the chest and close the panel.
    EXPECT_TRUE(chest->Opened);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(inventory.HasItem(library_.FindRecord<Item>("ladder")));
}

TEST_F(ChestContentTest, EveryFurnitureSpotTemplateDressesItself) {
    for (const char* name : {"furniture/Spot", "furniture/BedroomSpot", "furniture/StudySpot", "furniture/KitchenSpot",
                             "furniture/HidingSpot", "furniture/VendingSpot", "furniture/AngelSpot",
                             "furniture/PaintingSpot", "furniture/CursedPlaceSpot"}) {
        platform::GameObject& spot = Place(name);
        Frames(1);
        const RandomFurniture* furniture = spot.GetComponent<RandomFurniture>();
        ASSERT_NE(furniture, nullptr) << name;
        ASSERT_NE(furniture->currentFurniture, nullptr) << name;
        // A dressed spot takes over the index name of the furniture it chose, so its object no
        // longer has to carry the template's name.
        EXPECT_EQ(spot.name(), furniture->currentFurniture->indexName) << name;
    }
    EXPECT_FALSE(platform::Log::Contains("", platform::LogLevel::Error));
}

} // namespace
} // namespace quillmere::testing
