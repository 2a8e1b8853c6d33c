// What the run shows back to the player who loots, buys and reads: every
// item a chest gives is announced, an opened chest looks opened and is no
// longer offered, the vending panel shows the coins and says when a purchase
// fails, bag slots show their stacks, the loot lines keep clear of the
// player's speech, and the objectives are shown once, clear of the readout
// and the footer as the player walks. All on the shipped run scene.
#include "RunPilot.h"

#include "content/Item.h"
#include "content/Furniture.h"
#include "content/Level.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "player/Interaction.h"
#include "player/Inventory.h"
#include "player/ReachHighlight.h"
#include "progress/Economy.h"
#include "shell/PanelManager.h"
#include "world/Chest.h"
#include "world/RandomFurniture.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewestLine = "InventoryPanel/ItemList";
constexpr const char* kEarlierLines[] = {"InventoryPanel/EarlierLine1", "InventoryPanel/EarlierLine2"};

class LootAnswersTest : public ::testing::Test {
protected:
    LootAnswersTest()
        : dir_(fs::temp_directory_path() /
               ("qm-loot-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    static std::string Label(RunPilot& run, const std::string& path) {
        platform::GameObject* object = run.Find(path);
        auto* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "<missing " + path + ">";
    }
    /// The item list as the player reads it, top to bottom: oldest line first.
    static std::vector<std::string> ListLines(RunPilot& run) {
        return {Label(run, kEarlierLines[1]), Label(run, kEarlierLines[0]), Label(run, kNewestLine)};
    }
    /// Where an element sits on the screen, in logical pixels (canvases of
    /// different scales compare there), laid out as a drawn frame would be.
    static SDL_FRect OnScreen(const platform::GameObject& object) {
        const auto* rect = object.GetComponent<platform::UiRect>();
        if (!rect || !rect->canvas()) return SDL_FRect{};
        rect->canvas()->RebuildLayout();
        return rect->canvas()->CanvasToLogical(rect->ScreenRect());
    }
    static bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    /// The label's text, wrapped as drawn, stays inside its rectangle, so
    /// rectangles that do not meet are texts that do not meet.
    static void ExpectFits(const platform::Text& text) {
        const glm::vec2 room = text.gameObject().GetComponent<platform::UiRect>()->size();
        const glm::vec2 ink = text.Measure(text.wrap ? room.x : 0.0f);
        EXPECT_GT(ink.y, 0.0f) << "no font to measure with";
        EXPECT_LE(ink.x, room.x + 0.5f) << text.gameObject().name() << ": " << text.text;
        EXPECT_LE(ink.y, room.y + 0.5f) << text.gameObject().name() << ": " << text.text;
    }
    static const Item* ItemNamed(RunPilot& run, const std::string& id) { return run.library().FindRecord<Item>(id); }
    fs::path dir_;
};

// The cottage's code chest holds the ladder and a key; the key opens the
// locked chest, which holds a battery and two coins. Each chest announces
// all it gives, in order, and once opened shows its opened picture, loses
// its name and highlight and is not offered again.
TEST_F(LootAnswersTest, ChestsAnnounceEveryItemInOrderAndLookOpenedOnceEmptied) {
    RunPilot run("cottage", 1, dir_);
    run.Wait(30);
    const auto* highlight = run.Find("ReachHighlight")->GetComponent<ReachHighlight>();
    ASSERT_TRUE(run.GoToRoom(run.RoomHolding("Code chest")));
    run.Wait(70); // the chest registers with the lock a second after its room wakes
    platform::GameObject* codeChest = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Code chest"; });
    ASSERT_NE(codeChest, nullptr);
    const auto* interaction = codeChest->GetComponent<Interaction>();
    ASSERT_TRUE(run.UseObject(*codeChest));
    EXPECT_EQ(Label(run, "Hud/Info"), "Code chest");
    EXPECT_EQ(highlight->framed(), interaction);

    run.Dial(run.ShownCode());
    ASSERT_TRUE(codeChest->GetComponent<Chest>()->Opened);
    EXPECT_EQ(ListLines(run), (std::vector<std::string>{"", "+ Ladder", "+ Key"}));
    EXPECT_FALSE(interaction->CanInteract());
    EXPECT_EQ(Label(run, "Hud/Info"), "") << "the lock opened it: the prompt goes without a step";
    EXPECT_EQ(highlight->framed(), nullptr);
    EXPECT_EQ(codeChest->GetComponent<platform::SpriteRenderer>()->sprite.name, "sprites/code_chest#1");
    run.Tap("e");
    EXPECT_FALSE(run.Find("LockPanel/Panel")->activeInHierarchy()) << "an opened chest is not offered again";
    run.Wait(125);
    EXPECT_EQ(ListLines(run), (std::vector<std::string>{"", "", ""})) << "each line leaves after 2 seconds";

    ASSERT_TRUE(run.GoToRoom(run.RoomHolding("Locked chest")));
    platform::GameObject* keyChest = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Locked chest"; });
    ASSERT_NE(keyChest, nullptr);
    ASSERT_TRUE(run.UseObject(*keyChest));
    // "-1 Key" came first and has gone up and out of the three lines.
    EXPECT_EQ(ListLines(run), (std::vector<std::string>{"+ Battery", "+ Coin", "+ Coin"}));
    EXPECT_EQ(keyChest->GetComponent<platform::SpriteRenderer>()->sprite.name, "sprites/key_chest#1");
    EXPECT_FALSE(keyChest->GetComponent<Interaction>()->CanInteract());
    EXPECT_EQ(Label(run, "Hud/Info"), "");
    ASSERT_TRUE(run.Screenshot(dir_ / "key-chest-announcement.png"));
    run.WriteReplay("chests.replay"); // docs/gallery/shots/chest_loot.replay is this walk
    std::printf("chests: %llu frames\n", static_cast<unsigned long long>(run.frames()));
}

// The item list and the player's speech share the bottom of the screen:
// their rectangles never meet, and what they say fits inside them.
TEST_F(LootAnswersTest, SpeechAndLootLinesDoNotOverlap) {
    RunPilot run("cottage", 1, dir_);
    run.Wait(30);
    Inventory& inventory = *Inventory::Instance();
    run.player().Speak({"Something is wrong with this place"});
    for (const char* id : {"purple_candy", "plush_bear", "purple_candy"}) inventory.AddItem(ItemNamed(run, id));
    inventory.DeleteItem(ItemNamed(run, "plush_bear"));
    run.Wait(2);
    std::vector<const platform::GameObject*> lines;
    for (const char* path : {kNewestLine, kEarlierLines[0], kEarlierLines[1]}) lines.push_back(run.Find(path));
    const platform::GameObject* speech = run.Find("Hud/Speech");
    const platform::GameObject* prompt = run.Find("Hud/Info");
    ASSERT_NE(speech, nullptr);
    ASSERT_NE(prompt, nullptr);
    ASSERT_EQ(Label(run, "Hud/Speech"), "Something is wrong with this place");
    ASSERT_EQ(ListLines(run), (std::vector<std::string>{"+ Plush bear", "+ Purple candy", "-1 Plush bear"}));
    ExpectFits(*speech->GetComponent<platform::Text>());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_NE(lines[i], nullptr);
        ExpectFits(*lines[i]->GetComponent<platform::Text>());
        EXPECT_FALSE(Overlap(OnScreen(*lines[i]), OnScreen(*speech))) << lines[i]->name();
        EXPECT_FALSE(Overlap(OnScreen(*lines[i]), OnScreen(*prompt))) << lines[i]->name();
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const SDL_FRect a = OnScreen(*lines[i]), b = OnScreen(*lines[j]);
            EXPECT_FALSE(Overlap(a, b)) << a.x << "," << a.y << " " << a.w << "x" << a.h << " vs " << b.x << "," << b.y << " " << b.w << "x" << b.h;
        }
    }
    // Buying at the machine or using from the bag announces over its panel:
    // the lines stay beside both panels.
    for (const char* panel : {"InventoryPanel/Panel", "VendingPanel/Panel"}) {
        for (const platform::GameObject* line : lines) {
            const SDL_FRect a = OnScreen(*line), b = OnScreen(*run.Find(panel));
            EXPECT_FALSE(Overlap(a, b)) << panel << " " << a.x << "," << a.y << " " << a.w << "x" << a.h << " vs " << b.x << "," << b.y << " " << b.w << "x" << b.h;
        }
    }
}

// With no coins a purchase is refused on the panel itself; with seven, one
// item costs five and the purse shows the two left. The machine stands in
// the kitchen of some houses: the first cottage seed that has one is used.
TEST_F(LootAnswersTest, TheVendingPanelShowsTheCoinsAndARefusedPurchase) {
    // Furniture takes its kind's name when its room first wakes: look for the kind.
    const auto machineRoom = [](RunPilot& run) {
        for (Room* room : run.map().roomsObjects) {
            std::vector<RandomFurniture*> spots;
            room->gameObject().GetComponentsInChildren(spots, true);
            for (const RandomFurniture* spot : spots) {
                if (spot->currentFurniture && spot->currentFurniture->indexName == "Vending machine") return room->Index();
            }
        }
        return -1;
    };
    std::unique_ptr<RunPilot> found;
    for (std::uint32_t seed = 1; seed <= 40 && !found; ++seed) {
        auto run = std::make_unique<RunPilot>("cottage", seed, dir_);
        run->Wait(2);
        if (machineRoom(*run) >= 0) found = std::move(run);
    }
    ASSERT_NE(found, nullptr) << "no cottage seed up to 40 has a vending machine";
    RunPilot& run = *found;
    run.Wait(28);
    Inventory& inventory = *Inventory::Instance();
    ASSERT_TRUE(run.GoToRoom(machineRoom(run)));
    platform::GameObject* machine = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Vending machine"; });
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(run.UseObject(*machine));
    run.Wait(2);
    ASSERT_TRUE(run.Find("VendingPanel/Panel")->activeInHierarchy());
    const std::string coins = "VendingPanel/Panel/Purse/Coins", notice = "VendingPanel/Panel/Notice";
    EXPECT_EQ(Label(run, coins), "0 coins");
    EXPECT_EQ(Label(run, notice), "");
    platform::GameObject& buyBattery = *run.Find("VendingPanel/Panel/Offer/Buy Battery");
    run.Click(buyBattery);
    EXPECT_EQ(Label(run, notice), "You don't have enough money");
    EXPECT_FALSE(inventory.HasItem(ItemNamed(run, "battery")));
    ASSERT_TRUE(run.Screenshot(dir_ / "vending-refused.png"));
    run.WriteReplay("vending.replay"); // docs/gallery/shots/vending_panel.replay is this walk
    std::printf("vending: seed %u, %llu frames\n", run.seed(), static_cast<unsigned long long>(run.frames()));

    for (int i = 0; i < 7; ++i) inventory.AddItem(inventory.coin.get());
    run.Wait(1);
    EXPECT_EQ(Label(run, coins), "7 coins");
    run.Click(buyBattery);
    EXPECT_TRUE(inventory.HasItem(ItemNamed(run, "battery")));
    EXPECT_EQ(Label(run, coins), "2 coins");
    EXPECT_EQ(Label(run, notice), "") << "a purchase that went through clears the refusal";
    run.Click(buyBattery);
    EXPECT_EQ(Label(run, coins), "2 coins");
    EXPECT_EQ(Label(run, notice), "You don't have enough money");
    run.Wait(130);
    EXPECT_EQ(Label(run, notice), "") << "the refusal goes after 2 seconds";
}

// Every slot shows its stack, selected or not, and follows a use at once.
TEST_F(LootAnswersTest, BagSlotsShowTheirStacksWithoutBeingSelected) {
    RunPilot run("cottage", 1, dir_);
    run.Wait(30);
    Inventory& inventory = *Inventory::Instance();
    for (int i = 0; i < 3; ++i) inventory.AddItem(ItemNamed(run, "purple_candy"));
    inventory.AddItem(ItemNamed(run, "battery"));
    run.Tap("tab");
    ASSERT_TRUE(run.Find("InventoryPanel/Panel")->activeInHierarchy());
    const auto count = [&](int slot) { return Label(run, "InventoryPanel/Panel/Slots/Slot" + std::to_string(slot) + "/Item/Count"); };
    EXPECT_EQ(inventory.viewSlot, nullptr);
    EXPECT_EQ(count(0), "3");
    EXPECT_EQ(count(1), "") << "a single item is not a stack";
    EXPECT_EQ(count(2), "");
    run.Click(*run.Find("InventoryPanel/Panel/Slots/Slot0"));
    ASSERT_EQ(inventory.viewSlot, inventory.slots[0].get());
    run.Click(*run.Find("InventoryPanel/Panel/UseButton"));
    EXPECT_EQ(count(0), "2");
    run.Click(*run.Find("InventoryPanel/Panel/Slots/Slot1"));
    EXPECT_EQ(count(0), "2") << "the unselected slot keeps showing its stack";
}

// The objectives are in the HUD only, and as the player walks about the
// start room and through a door, no line of them meets the battery and
// insanity readout, the effects row, the level's title or its footer.
TEST_F(LootAnswersTest, TheObjectivesAreShownOnceAndClearOfTheReadoutAndFooterWhileWalking) {
    RunPilot run("cottage", 1, dir_);
    run.Wait(30);
    const std::vector<std::string>& objectives = run.library().FindRecord<Level>("cottage")->objectives;
    ASSERT_FALSE(objectives.empty());
    const auto shownWith = [&](const std::string& wanted) {
        std::vector<const platform::Text*> found;
        std::function<void(const platform::GameObject&)> visit = [&](const platform::GameObject& object) {
            if (!object.activeInHierarchy()) return;
            if (const auto* text = object.GetComponent<platform::Text>(); text && text->text == wanted) found.push_back(text);
            for (const auto& child : object.children()) visit(*child);
        };
        for (const auto& root : run.engine().activeScene().roots()) visit(*root);
        return found;
    };
    std::vector<const platform::GameObject*> others;
    for (const char* path : {"Hud/Battery", "Hud/Insane", "Hud/Effects", "HouseRoot/HouseHud/Title", "HouseRoot/HouseHud/Footer"}) {
        others.push_back(run.Find(path));
        ASSERT_NE(others.back(), nullptr) << path;
    }
    ASSERT_NE(Label(run, "HouseRoot/HouseHud/Footer"), "");
    const auto expectClear = [&](const char* when) {
        for (const std::string& objective : objectives) {
            const std::vector<const platform::Text*> shown = shownWith(objective);
            ASSERT_EQ(shown.size(), 1u) << objective << " " << when;
            ASSERT_FALSE(shown[0]->gameObject().GetComponent<platform::UiRect>()->canvas()->worldSpace) << when;
            ExpectFits(*shown[0]);
            for (const platform::GameObject* other : others) {
                EXPECT_FALSE(Overlap(OnScreen(shown[0]->gameObject()), OnScreen(*other))) << objective << " on " << other->name() << " " << when;
            }
        }
    };
    expectClear("at the start");
    for (const char* key : {"d", "w", "a", "s", "a"}) {
        run.Key(key, true);
        for (int frame = 0; frame < 40; ++frame) {
            run.Frame();
            if (frame % 8 == 0) expectClear(key);
        }
        run.Key(key, false);
    }
    ASSERT_TRUE(run.PassDoor("up"));
    expectClear("after a door");
}

// The shop's prices answer to what a run pays. A new player's escape from
// the cottage: every room walked, every piece of furniture searched, the
// code chest dialled, the ladder taken home and climbed.
TEST_F(LootAnswersTest, AThoroughEscapePaysForADocumentAndTwoForAPerk) {
    RunPilot run("cottage", 1, dir_);
    // The shop's manager, as it comes into a run from the menu: the end of
    // the run credits what the run paid to it.
    platform::GameObject& shopObject = run.engine().Instantiate(run.library().GetTemplate("progress/Economy"));
    Economy& shop = *shopObject.GetComponent<Economy>();
    ASSERT_EQ(Economy::Instance(), &shop);
    run.Wait(30);
    const int before = shop.shadowSalt;
    const std::int32_t rooms = run.map().gridSize.x * run.map().gridSize.y;
    for (std::int32_t k = 0; k < rooms && !run.player().runEnded(); ++k) {
        if (!run.GoToRoom(k)) continue;
        for (int guard = 0; guard < 12 && !run.player().runEnded(); ++guard) {
            platform::GameObject* searchable = run.FindInRoom([](platform::GameObject& o) {
                const auto* i = o.GetComponent<Interaction>();
                return i && i->interactionType == InteractionType::Loot && i->CanInteract();
            });
            if (!searchable || !run.UseObject(*searchable)) break;
        }
    }
    ASSERT_FALSE(run.player().runEnded());
    // Back home, then to the chest the way the first visit would go.
    ASSERT_TRUE(run.GoToRoom(run.map().centerRoomIndex));
    ASSERT_TRUE(run.GoToRoom(run.RoomHolding("Code chest")));
    run.Wait(70);
    platform::GameObject* chest = run.FindInRoom([](platform::GameObject& o) { return o.name() == "Code chest"; });
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(run.UseObject(*chest));
    run.Dial(run.ShownCode());
    ASSERT_TRUE(chest->GetComponent<Chest>()->Opened);
    ASSERT_TRUE(run.GoToRoom(run.map().centerRoomIndex));
    ASSERT_TRUE(run.UseObject(*run.map().dimensionEscaper.get(), 0.6f));
    ASSERT_TRUE(run.WaitUntil([&] { return run.player().runEnded(); }, 60));
    const std::vector<std::int32_t>& stats = run.player().stats;
    const int pay = shop.shadowSalt - before;
    std::printf("escape after %.1f min: insanity %d, coffee %d, searched %d: %d salt\n", run.frames() / 3600.0, stats[0],
                stats[1], stats[2], pay);
    EXPECT_GE(pay, shop.docCost) << "one such escape buys a first document";
    EXPECT_GE(2 * pay, shop.perkCost) << "two buy a first perk";
}

} // namespace
} // namespace quillmere::testing
