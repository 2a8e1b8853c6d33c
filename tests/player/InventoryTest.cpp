/*
 * Puts an inventory of four slots through adding, removing, buying, selecting and using items, and
 * checks the slots, the labels and the effects on the rest of the game. Fill sets a slot up
 * directly, while AddItem, DeleteItem, BuyItem and Useitem are the calls under test. Selection and
 * use are linked by viewSlot, so a slot must be selected before its item can be used. Where an
 * item depends on a roll, Script fixes it, and Frames moves time on for list lines, physics and
 * start-up.
 */
#include "InteractionFixture.h"

#include "content/Mode.h"
#include "platform/content/Prototype.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/Effect.h"
#include "player/SaltCircle.h"
#include "world/Map.h"
#include "world/MapManager.h"
#include "world/Room.h"

namespace quillmere::testing {
namespace {

class InventoryTest : public InteractionTest {
protected:
    /// Selects slot index in the panel and uses its item.
    void Use(int index) {
        // Useitem acts on viewSlot, which this call sets; the other order would use whatever was
        // selected before.
        inventory->UpdateInventoryTexts(index);
        inventory->Useitem();
    }
    platform::Text& NameLabel() { return *inventory->itemNameText.get(); }
    platform::Text& CountLabel() { return *inventory->itemStackcountText.get(); }
};

TEST_F(InventoryTest, AKindStacksOnItsSlotBeforeAnEmptySlotIsTaken) {
    // Slot 0 is free and comes before the battery's slot, so a search that took the first free
    // slot at once would split the batteries over two slots.
    Fill(1, "Battery", 1);
    inventory->AddItem(I("Battery"));
    EXPECT_EQ(slots[0]->content, nullptr);
    EXPECT_EQ(slots[1]->count, 2);
    EXPECT_EQ(list->text, "+ Battery");
    inventory->AddItem(I("Pills"));
    EXPECT_EQ(slots[0]->content, I("Pills"));
    EXPECT_EQ(slots[0]->count, 1);
    // 101 frames of 0.02 s are 2.02 s, just past the line's 2 seconds.
    Frames(101);
    EXPECT_EQ(list->text, "") << "the line goes after 2 seconds";
}

// A chest gives its items in one call: each line stays 2 s from when it
// came, the newest in the line's own label and the earlier ones above it,
// so none of them is lost under the next. Frames are 0.02 s.
TEST_F(InventoryTest, LinesInQuickSuccessionAreAllShownInOrderAndLeaveOneByOne) {
    platform::Text& nearer = Label("Earlier1", &inventory->gameObject());
    platform::Text& further = Label("Earlier2", &inventory->gameObject());
    // The list is ordered outward from the main label: the first entry takes a line when it is
    // pushed up from there, the second takes it next. shown() reads them the other way, oldest
    // first.
    inventory->earlierListTexts.emplace_back(&nearer);
    inventory->earlierListTexts.emplace_back(&further);
    const auto shown = [&] { return std::vector<std::string>{further.text, nearer.text, list->text}; };

    inventory->AddItem(I("Battery"));
    Frames(25); // half a second
    inventory->AddItem(I("Pills"));
    inventory->AddItem(I("Coin"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"+ Battery", "+ Pills", "+ Coin"}));
    // Three labels hold three lines, so this fourth line pushes out the battery's before its 2 s
    // are over.
    inventory->DeleteItem(I("Coin"));
    EXPECT_EQ(shown(), (std::vector<std::string>{"+ Pills", "+ Coin", "-1 Coin"})) << "the oldest goes up and out";
    Frames(101); // the three lines are a little over 2 s old
    EXPECT_EQ(shown(), (std::vector<std::string>{"", "", ""}));

    inventory->AddItem(I("Battery"));
    Frames(50);
    inventory->AddItem(I("Pills"));
    Frames(52); // the battery's 2 s are over, the pills' are not
    EXPECT_EQ(shown(), (std::vector<std::string>{"", "", "+ Pills"}));
    Frames(50);
    EXPECT_EQ(shown(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(InventoryTest, AFullInventoryLosesANewKindAndOnlyTheLogSaysSo) {
    Fill(0, "Battery", 1);
    Fill(1, "Pills", 1);
    Fill(2, "Coin", 3);
    Fill(3, "Book", 1);
    inventory->AddItem(I("Knife"));
    EXPECT_FALSE(inventory->HasItem(I("Knife")));
    EXPECT_TRUE(platform::Log::Contains("Inventory is full !"));
    EXPECT_EQ(list->text, "");
    inventory->AddItem(I("Coin"));
    EXPECT_EQ(slots[2]->count, 4) << "a held kind still stacks";
}

TEST_F(InventoryTest, DeleteTakesOneUnitAndEmptiesTheSlotAtZero) {
    Fill(2, "Knife", 2);
    inventory->DeleteItem(I("Knife"));
    EXPECT_EQ(slots[2]->count, 1);
    EXPECT_EQ(list->text, "-1 Knife");
    inventory->DeleteItem(I("Knife"));
    EXPECT_EQ(slots[2]->content, nullptr);
    EXPECT_FALSE(inventory->HasItem(I("Knife")));
    inventory->DeleteItem(I("Knife"));
    EXPECT_EQ(slots[2]->count, 0);
    // An empty slot has null content, so a bare comparison would find null held in any of them.
    EXPECT_FALSE(inventory->HasItem(nullptr));
    inventory->AddItem(nullptr);
    EXPECT_EQ(slots[0]->content, nullptr) << "an absent item takes no slot";
}

TEST_F(InventoryTest, BuyingCostsFiveCoins) {
    Fill(1, "Coin", 4);
    inventory->BuyItem(I("Battery"));
    EXPECT_FALSE(inventory->HasItem(I("Battery")));
    EXPECT_EQ(slots[1]->count, 4);
    EXPECT_TRUE(platform::Log::Contains("You don't have enough money"));

    slots[1]->count = 5;
    inventory->BuyItem(I("Battery"));
    EXPECT_EQ(CountOf("Coin"), 0);
    EXPECT_EQ(slots[0]->content, I("Battery")) << "the first empty slot";
    EXPECT_EQ(slots[1]->content, nullptr) << "exactly five coins empty the slot";

    // 7 - 5 = 2 coins stay in their slot, and the second battery joins the first.
    Fill(2, "Coin", 7);
    inventory->BuyItem(I("Battery"));
    EXPECT_EQ(slots[2]->count, 2);
    EXPECT_EQ(CountOf("Battery"), 2);

    slots[2]->content = nullptr;
    inventory->BuyItem(I("Battery"));
    EXPECT_EQ(CountOf("Battery"), 2) << "no coins, no purchase";
}

TEST_F(InventoryTest, PanelTextsFollowTheSelection) {
    Fill(1, "Pills", 3);
    inventory->ResetInventoryText();
    EXPECT_EQ(NameLabel().text, "select item");
    inventory->UpdateInventoryTexts(0); // empty: nothing changes
    EXPECT_EQ(NameLabel().text, "select item");
    EXPECT_EQ(inventory->viewSlot, nullptr);
    inventory->UpdateInventoryTexts(7);
    EXPECT_EQ(inventory->viewSlot, nullptr);
    inventory->UpdateInventoryTexts(1);
    EXPECT_EQ(NameLabel().text, "Pills");
    EXPECT_EQ(inventory->itemDescriptionText->text, "About the Pills");
    EXPECT_EQ(CountLabel().text, "3");
    EXPECT_EQ(inventory->viewSlot, slots[1]);
}

// A filled slot is not enough: viewSlot is still null, and no slot is picked in its place.
TEST_F(InventoryTest, UsingWithNothingSelectedDoesNothing) {
    Fill(0, "Purple candy", 1);
    inventory->Useitem();
    EXPECT_EQ(slots[0]->count, 1);
}

TEST_F(InventoryTest, ABatteryChargesUpToFullAndIsUsedUp) {
    Flashlight& light = Create("Flashlight").AddComponent<Flashlight>();
    Fill(0, "Battery", 2);
    light.battery = 300;
    Use(0);
    EXPECT_EQ(light.battery, 800);
    Use(0);
    EXPECT_EQ(light.battery, 1000) << "800 + 500 is capped";
    EXPECT_EQ(slots[0]->content, nullptr);
    EXPECT_EQ(NameLabel().text, "select item") << "the last one resets the panel";
    EXPECT_EQ(list->text, "- Battery");
}

TEST_F(InventoryTest, PillsAndTheCalmerLowerInsanityByTheirDivisors) {
    Entities& director = QuietDirector();
    Frames(1);
    // Set after the first frame, so the value is given to a director that has already started. The
    // pills take it from 2 to -4, so rage can go below zero.
    director.rage = 2;
    Fill(0, "Pills", 1);
    Fill(1, "Calmer", 1);
    player->insane = 100;
    Use(0);
    EXPECT_EQ(player->insane, 78) << "100 / 4.5 = 22";
    EXPECT_EQ(director.rage, -4);
    EXPECT_THAT(speak->text, ::testing::AnyOf("Something changed with me", "No one is following me anymore?"));
    player->insane = 100;
    Use(1);
    EXPECT_EQ(player->insane, 43) << "100 / 1.75 = 57";
    EXPECT_FALSE(inventory->HasItem(I("Pills")));
    EXPECT_FALSE(inventory->HasItem(I("Calmer")));
}

TEST_F(InventoryTest, CoffeeCountsItsMillilitresAndSpeedsUp) {
    Fill(0, "Coffee", 1);
    player->maxEffects = 3;
    Use(0);
    EXPECT_EQ(player->stats[1], 239);
    ASSERT_FALSE(player->activeEffects.empty());
    EXPECT_EQ(player->activeEffects.back()->Type(), EffectType::Speed);
}

struct CandyCase {
    int roll;
    bool reversed;
    EffectType effect; // meaningful when not reversed
};

TEST_F(InventoryTest, TheRedCandysRangesReverseSlowOrSpeed) {
    // Both ends of each range are tried: 0 to 20 reverses insanity, 21 to 40 slows and 41 to 100
    // speeds up.
    const CandyCase cases[] = {{0, true, EffectType::Speed},
                               {20, true, EffectType::Speed},
                               {21, false, EffectType::Slowness},
                               {40, false, EffectType::Slowness},
                               {41, false, EffectType::Speed},
                               {100, false, EffectType::Speed}};
    // No frame runs between the cases, so the effects of the four rolls that add one pile up; the
    // limit of 10 leaves room for them.
    player->maxEffects = 10;
    for (const CandyCase& c : cases) {
        SCOPED_TRACE(c.roll);
        Fill(0, "Red candy", 1);
        player->insane = 100;
        const std::size_t effects = player->activeEffects.size();
        Script({static_cast<double>(c.roll)});
        Use(0);
        EXPECT_EQ(slots[0]->content, nullptr);
        if (c.reversed) {
            // Reversing mirrors insanity on a scale of 1000: 1000 - 100 = 900.
            EXPECT_EQ(player->insane, 900);
            EXPECT_EQ(player->activeEffects.size(), effects);
        } else {
            EXPECT_EQ(player->insane, 100);
            ASSERT_EQ(player->activeEffects.size(), effects + 1);
            EXPECT_EQ(player->activeEffects.back()->Type(), c.effect);
        }
    }
}

TEST_F(InventoryTest, TheBlueCandyReversesOrDoublesAndCanKillByStupidity) {
    QuietDirector();
    Frames(1);
    Fill(0, "Blue candy", 2);
    player->insane = 100;
    Script({49});
    Use(0);
    EXPECT_EQ(player->insane, 900);
    EXPECT_FALSE(player->runEnded());

    // The manager has to exist before the fatal candy, since the end of the run saves the slots to
    // it within Use.
    MapManager& maps = Create("MapManager").AddComponent<MapManager>();
    player->insane = 600;
    // 49 still reverses and 50 already doubles. 600 * 2 = 1200 is kept uncapped and ends the run.
    Script({50});
    Use(0);
    EXPECT_EQ(player->insane, 1200);
    EXPECT_TRUE(player->runEnded());
    EXPECT_EQ(player->deathTo, DeathType::Stupidity);
    ASSERT_TRUE(maps.saved);
    // The slot must be emptied before the run ends, because the save happens during that same
    // call.
    EXPECT_EQ(maps.content[0], nullptr) << "the eaten candy is not carried into the next run";
}

TEST_F(InventoryTest, APurpleCandyIsUsedUpAndAnItemWithoutUseIsKept) {
    Fill(0, "Purple candy", 1);
    Fill(1, "Coin", 1);
    player->insane = 100;
    Use(0);
    EXPECT_EQ(slots[0]->content, nullptr);
    EXPECT_EQ(player->insane, 100);
    Use(1);
    EXPECT_EQ(slots[1]->count, 1);
}

/// A house of three rooms around the player, built by hand.
class InventoryHouseTest : public InventoryTest {
protected:
    InventoryHouseTest() {
        map = &Create("House").AddComponent<Map>();
        Frames(1); // the house starts (and finds no level to build)
        for (int i = 0; i < 3; ++i) {
            platform::GameObject& roomObject = Create(std::to_string(i), &map->gameObject());
            Room& room = roomObject.AddComponent<Room>();
            platform::GameObject& light = Create("Light", &roomObject);
            light.SetActive(false);
            room.roomLight.Set(&light);
            map->roomsObjects.push_back(&room);
        }
        map->specialRooms = {map->roomsObjects[0], map->roomsObjects[1], map->roomsObjects[2]};
        // The middle room is current, so acting on the first room by default would show.
        player->currentRoom = 1;
    }
    Map* map = nullptr;
};

TEST_F(InventoryHouseTest, TheLighterLightsTheCurrentRoomAndIsKept) {
    Fill(0, "Lighter", 1);
    Use(0);
    EXPECT_TRUE(map->roomsObjects[1]->hasRoomLight);
    EXPECT_TRUE(map->roomsObjects[1]->roomLight->activeSelf());
    EXPECT_FALSE(map->roomsObjects[0]->hasRoomLight);
    EXPECT_EQ(slots[0]->count, 1);
}

// Two of the three are taken off the list, leaving 1; which two is left open.
TEST_F(InventoryHouseTest, TheMagnifierRevealsTwoSpecialRooms) {
    Fill(0, "Magnifier", 1);
    Use(0);
    EXPECT_EQ(map->specialRooms.size(), 1u);
    EXPECT_EQ(slots[0]->content, nullptr);
}

TEST_F(InventoryTest, TheCrucifixDropsOneEntityKind) {
    Entities& director = QuietDirector();
    Frames(1);
    director.activeEntities = {0, 1, 2};
    Fill(0, "Crucifix", 1);
    Use(0);
    EXPECT_EQ(director.activeEntities.size(), 2u);
    EXPECT_EQ(slots[0]->content, nullptr);
}

TEST_F(InventoryTest, SaltIsPlacedAtThePlayerAndProtectsWhileInside) {
    auto root = std::make_unique<platform::GameObject>("SaltCircle");
    auto& area = root->AddComponent<platform::CircleCollider2D>();
    area.isTrigger = true;
    area.radius = 1.0f;
    root->AddComponent<SaltCircle>();
    // The player gets only a pointer to this local, so it must stay alive for as long as salt is
    // placed.
    platform::Prototype circle("player/SaltCircle", std::move(root));
    player->saltCircle.prototype = &circle;
    // The circle is a trigger, so the player needs a collider of their own to be found inside it.
    player->gameObject().AddComponent<platform::CircleCollider2D>().radius = 0.25f;
    Frames(2);
    Fill(0, "Salt", 2);
    Use(0);
    platform::GameObject* placed = scene_->FindRoot("SaltCircle");
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->GetComponent<SaltCircle>(), nullptr);
    EXPECT_EQ(glm::vec2(placed->transform().position()), rb->position());
    Frames(2);
    EXPECT_TRUE(player->IsProtected);

    // With two circles on one spot, both are entered and both are left. Protection must end once
    // the player is out of both; 20 units is far beyond the radii of 1 and 0.25.
    Use(0); // a second circle on the first
    Frames(2);
    rb->MovePosition({20.0f, 0.0f});
    Frames(2);
    EXPECT_FALSE(player->IsProtected);
}

TEST_F(InventoryTest, TheSlotsAreCarriedAcrossTheLevelsOfASequenceMode) {
    MapManager& maps = Create("MapManager").AddComponent<MapManager>();
    // The manager holds a pointer to this local mode. With OneRun and three levels, the end of the
    // first level moves currentIndex to 1.
    Mode story;
    story.OneRun = true;
    story.LevelsIncluded.resize(3);
    maps.currentMode = &story;
    maps.isMode = true;
    Fill(0, "Battery", 2);
    Fill(2, "Knife", 1);
    player->Escape(EscapeCutscene::Ladder); // the end of the run saves
    ASSERT_TRUE(maps.saved);
    EXPECT_EQ(maps.currentIndex, 1);
    // Each slot gets an entry, empty ones included, so the knife keeps index 2.
    ASSERT_EQ(maps.content.size(), 4u);
    EXPECT_EQ(maps.content[0], I("Battery"));
    EXPECT_EQ(maps.content[1], nullptr);
    EXPECT_EQ(maps.count[0], 2);

    // The next level's run scene: a fresh inventory restores on its first
    // frame. It has a fifth slot, configured with coins, that was never saved.
    engine_.Destroy(inventory->gameObject());
    // The old inventory must be gone before the next is made, as Instance() gives a single one.
    Frames(1);
    ASSERT_EQ(Inventory::Instance(), nullptr);
    // These pointers lead into the destroyed inventory; AddSlot fills the list again.
    slots.clear();
    platform::GameObject& holder = Create("Inventory2");
    inventory = &holder.AddComponent<Inventory>();
    for (int i = 0; i < kSlots + 1; ++i) AddSlot(holder);
    // The slots are filled before the first frame, so the restore runs over them.
    Fill(1, "Pills", 1); // overwritten by the saved empty slot
    Fill(4, "Coin", 5);
    Frames(1);
    EXPECT_EQ(slots[0]->content, I("Battery"));
    EXPECT_EQ(slots[0]->count, 2);
    EXPECT_EQ(slots[1]->content, nullptr);
    EXPECT_EQ(slots[2]->content, I("Knife"));
    // Only four entries were saved, for indices 0 to 3, so index 4 is out of the restore's reach.
    EXPECT_EQ(slots[4]->content, I("Coin")) << "a slot without a saved entry keeps its configuration";
    EXPECT_EQ(slots[4]->count, 5);
}

} // namespace
} // namespace quillmere::testing
