// The shipped menu scene played in process: the shop, the perk collection
// and slot row, the documents reader and the achievements view, driven by the
// pointer (mouse and finger), the keys and the gamepad as a player would, with
// the progress kept in a real preferences file.

#include "MenuFixture.h"

#include "app/Registration.h"
#include "content/Achivment.h"
#include "content/Document.h"
#include "content/Perk.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/anim/VideoClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/ContentLibrary.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/render/AssetManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "progress/AchivmentManager.h"
#include "progress/DocumentsManager.h"
#include "progress/Economy.h"
#include "progress/PerkManager.h"
#include "progress/PerkSlot.h"
#include "progress/ProgressComponents.h"
#include "shell/MainMenu.h"
#include "shell/Settings.h"
#include "shell/ShellComponents.h"

#include <gtest/gtest.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace quillmere::testing {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// These prefixes end in a slash so that a test can add the rest of a path. They are wrapped in
// std::string before the +, since C++ cannot add two character pointers.
constexpr const char* kShop = "MenuCanvas/ShopPanel/Frame/";
constexpr const char* kPerks = "MenuCanvas/PerksPanel/Frame/";
constexpr const char* kDocs = "MenuCanvas/DocumentsPanel/Frame/";
constexpr const char* kAchievements = "MenuCanvas/AchievementsPanel/Frame/";

// Adds nothing to the base fixture but a suite name. GoogleTest builds a new object for each test,
// and the base empties the test's preferences folder before and after, so no progress passes from
// one test to the next.
class MenuPanelsTest : public MenuSceneTest {};

// Follows one balance through three purchases. After each one it compares the managers in memory,
// the texts on screen and the record read back through a second store opened on the same file.
TEST_F(MenuPanelsTest, TheShopSellsForSaltAndEachPurchaseIsOnDiskAtOnce) {
    Launch();
    Tap("MenuCanvas/Home/Buttons/Shop");
    ASSERT_TRUE(Shown("MenuCanvas/ShopPanel"));
    EXPECT_FALSE(Shown("MenuCanvas/Home"));
    EXPECT_EQ(TextAt("MenuCanvas/Title"), "The salt shop");
    Economy& economy = *Economy::Instance();
    // The balance puts the x after the number, while the prices below put it before.
    EXPECT_EQ(TextAt(std::string(kShop) + "Balance"), "0x");
    EXPECT_EQ(TextAt(std::string(kShop) + "PerkOffer/BuyPerk/PerkPrice"), fmt::format("x{}", economy.perkCost));
    EXPECT_EQ(TextAt(std::string(kShop) + "DocumentOffer/BuyDocument/DocumentPrice"), fmt::format("x{}", economy.docCost));
    EXPECT_EQ(TextAt(std::string(kShop) + "SlotOffer/BuySlot/SlotPrice"), fmt::format("x{}", economy.adPerkSlotCost));
    // Taken from the loaded list, and the prices from Economy, so the expected texts follow the
    // content when it changes.
    const std::size_t perkCount = PerkManager::Instance()->perksList.size();
    EXPECT_EQ(TextAt(std::string(kShop) + "PerkOffer/OwnedPerks"), fmt::format("0/{}", perkCount));

    // Too little salt: the button does nothing, nothing is written.
    Tap(std::string(kShop) + "PerkOffer/BuyPerk");
    EXPECT_EQ(economy.shadowSalt, 0);
    // Null means that the file holds no GameData text. Nothing was seeded here, so a write made by
    // the refused purchase would show up.
    EXPECT_TRUE(StoredGameData().is_null());

    // The exact sum of the three prices plus 3. The perk leaves docCost + adPerkSlotCost + 3, the
    // document leaves adPerkSlotCost + 3 and the slot leaves 3, so a wrong charge at any step
    // shows in the remainder.
    economy.shadowSalt = economy.perkCost + economy.docCost + economy.adPerkSlotCost + 3;
    Tap(std::string(kShop) + "PerkOffer/BuyPerk");
    EXPECT_EQ(PerkManager::Instance()->ownedPerks.size(), 1u);
    EXPECT_EQ(TextAt(std::string(kShop) + "PerkOffer/OwnedPerks"), fmt::format("1/{}", perkCount));
    nlohmann::json stored = StoredGameData();
    ASSERT_FALSE(stored.is_null()) << "a purchase is flushed at once";
    EXPECT_EQ(stored["shadowSalt"], economy.docCost + economy.adPerkSlotCost + 3);
    EXPECT_EQ(stored["ownedPerks"].size(), 1u);

    Tap(std::string(kShop) + "DocumentOffer/BuyDocument", 0); // by finger
    EXPECT_EQ(DocumentsManager::Instance()->ownedDocuments.size(), 1u);
    EXPECT_EQ(StoredGameData()["ownedDocs"].size(), 1u);

    Tap(std::string(kShop) + "SlotOffer/BuySlot");
    EXPECT_EQ(economy.shadowSalt, 3);
    EXPECT_EQ(TextAt(std::string(kShop) + "Balance"), "3x");
    // Get() throws when a path is missing, so a false here means that the button is still in the
    // scene but inactive.
    EXPECT_FALSE(Shown(std::string(kShop) + "SlotOffer/BuySlot")) << "the slot is sold once";
    EXPECT_TRUE(Shown(std::string(kShop) + "SlotOffer/SoldOut"));
    stored = StoredGameData();
    EXPECT_EQ(stored["shadowSalt"], 3);
    EXPECT_EQ(stored["additionalPerkSlot"], true);
    // Three slots come without the purchase, as the perks test below checks, and the bought one
    // makes four.
    EXPECT_EQ(PerkManager::Instance()->perkSlots.size(), 4u);

    Tap(std::string(kShop) + "Back");
    EXPECT_TRUE(Shown("MenuCanvas/Home"));
}

TEST_F(MenuPanelsTest, ThePadAloneReachesTheShopAndBuys) {
    // Seeding has to come before Launch(), which opens the game's store from the file.
    SeedGameData(R"({"shadowSalt":100})");
    Launch();
    platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
    // PadTo() only steps on from the current focus, so the walk is given a starting point.
    ui.SetFocus(ui.FirstSelectable());
    ASSERT_TRUE(PadTo("Shop", {0.0f, -1.0f})) << Focused();
    PadSubmit();
    ASSERT_TRUE(Shown("MenuCanvas/ShopPanel"));
    // Pad input updates the input system and ticks the UI but runs no engine frame, unlike Tap(),
    // so the frame is run here by hand.
    Run(1); // the home button's panel closed: the focus moves into the shop
    // The button may lie on either side of the focus. The walk left starts only if up to twelve
    // moves right did not reach it.
    ASSERT_TRUE(PadTo("BuyDocument", {1.0f, 0.0f}) || PadTo("BuyDocument", {-1.0f, 0.0f})) << Focused();
    PadSubmit();
    EXPECT_EQ(DocumentsManager::Instance()->ownedDocuments.size(), 1u);
    EXPECT_EQ(StoredGameData()["shadowSalt"], 100 - Economy::Instance()->docCost);
    // East (or Escape) leads back to the first screen.
    Pad("buttonEast", glm::vec2(1.0f, 0.0f));
    EXPECT_FALSE(Shown("MenuCanvas/ShopPanel"));
}

TEST_F(MenuPanelsTest, PerksAreWornByClickOrPadAndTakenOffByTheirSlot) {
    // Three perks are owned and no extra slot was bought, which gives the three base transforms
    // and three slots asserted below. The numbers in the record are ids, while the indexes used on
    // ownedPerks are positions in that list.
    SeedGameData(R"({"shadowSalt":0,"ownedPerks":[0,2,4]})");
    Launch();
    Tap("MenuCanvas/Home/Buttons/Perks");
    ASSERT_TRUE(Shown("MenuCanvas/PerksPanel"));
    PerkManager& perks = *PerkManager::Instance();
    ASSERT_EQ(perks.baseTransforms.size(), 3u);
    ASSERT_EQ(perks.perkSlots.size(), 3u);
    EXPECT_EQ(Get(std::string(kPerks) + "Slots").childCount(), 3u);
    const Perk* first = perks.ownedPerks[0];

    // Click the perk (by finger), read it, wear it.
    GameObject* icon = perks.baseTransforms[0]->FindChild("ico");
    // The pointer is kept because wearing the perk moves this same object under a slot, which
    // changes its path. Tap() also needs a real object, so a null has to end the test here.
    ASSERT_NE(icon, nullptr);
    Tap(*icon, 0);
    EXPECT_EQ(TextAt(std::string(kPerks) + "Viewer/PerkName"), first->Name);
    EXPECT_EQ(TextAt(std::string(kPerks) + "Viewer/PerkDescription"), first->Description);
    Tap(std::string(kPerks) + "Wear");
    // With all slots bare, the perk goes into the first one. The icon object itself moves there,
    // and the viewer falls back to its prompt.
    EXPECT_EQ(perks.perkSlots[0]->current, first);
    EXPECT_EQ(icon->parent(), &perks.perkSlots[0]->gameObject());
    EXPECT_EQ(TextAt(std::string(kPerks) + "Viewer/PerkName"), "choose perk");

    // A click on the worn icon lands on its slot: the perk comes off.
    Tap(*icon);
    EXPECT_EQ(perks.perkSlots[0]->current, nullptr);
    EXPECT_EQ(icon->parent(), perks.baseTransforms[0].get());
    EXPECT_TRUE(icon->GetComponent<platform::Button>()->IsNavigable()) << "selectable again";

    // The pad: submit on a perk, then on the wear button.
    platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
    GameObject* second = perks.baseTransforms[1]->FindChild("ico");
    ui.SetFocus(second->GetComponent<platform::Button>());
    PadSubmit();
    // No engine frame has run since the submit, so the choice is made within the UI tick itself.
    EXPECT_EQ(perks.currentViewPerk, perks.ownedPerks[1]);
    ASSERT_TRUE(PadTo("Wear", {1.0f, 0.0f})) << Focused();
    PadSubmit();
    // Slot 0 is used again because the first perk was taken off above.
    EXPECT_EQ(perks.perkSlots[0]->current, perks.ownedPerks[1]);
    EXPECT_FALSE(second->GetComponent<platform::Button>()->IsNavigable()) << "a worn icon is passed over";

    // Ownership is saved; what is worn is not (each menu visit starts bare).
    const nlohmann::json stored = StoredGameData();
    // The same ids in the same order as seeded: wearing and taking off neither add to the list nor
    // reorder it.
    EXPECT_EQ(stored["ownedPerks"], nlohmann::json::array({0, 2, 4}));
}

TEST_F(MenuPanelsTest, TheReaderShowsTheDocumentWithItsFooterLineAndTheListScrollsToTheFocus) {
    // Every document has to be owned for the walk to the last entry below. The child count
    // assertion ties this seed to the size of the content, so a document added there has to be
    // added here too.
    SeedGameData(R"({"ownedDocs":[0,1,2,3,4,5,6,7,8,9,10,11]})");
    Launch();
    Tap("MenuCanvas/Home/Buttons/Documents");
    ASSERT_TRUE(Shown("MenuCanvas/DocumentsPanel"));
    DocumentsManager& docs = *DocumentsManager::Instance();
    GameObject& list = Get(std::string(kDocs) + "List/Contents");
    ASSERT_EQ(list.childCount(), docs.documentsList.size());
    EXPECT_EQ(TextAt(std::string(kDocs) + "Reader/Title"), "choose doc");

    // List entries stand in the order of ownedDocuments, so index 1 names the same document in
    // both.
    const Document& letter = *docs.ownedDocuments[1];
    Tap(*list.children()[1]);
    EXPECT_EQ(TextAt(std::string(kDocs) + "Reader/Title"), letter.Title);
    EXPECT_EQ(TextAt(std::string(kDocs) + "Reader/Content"), letter.Content);
    EXPECT_EQ(TextAt(std::string(kDocs) + "Reader/Footer"), DocumentsManager::FooterLine(letter));
    EXPECT_EQ(Get(std::string(kDocs) + "Reader/Title").GetComponent<platform::Text>()->color, letter.titleColor);
    EXPECT_EQ(Get(std::string(kDocs) + "List/Contents").children()[1]->FindChild("Name")->GetComponent<platform::Text>()->text,
              letter.Title);

    // The last document lies below the list's view; the focus brings it in.
    platform::ScrollView& scroll = *Get(std::string(kDocs) + "List").GetComponent<platform::ScrollView>();
    // Fixes the starting offset, so that a value above zero later can only come from the focus
    // moving.
    EXPECT_FLOAT_EQ(scroll.scrollOffset().y, 0.0f);
    platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
    ui.SetFocus(list.children()[0]->GetComponent<platform::Button>());
    PadMove({0.0f, -1.0f});
    PadMove({0.0f, -1.0f});
    // Two moves down and three right lead from the first entry to the last, which fits twelve
    // entries in rows of four: 0, 4, 8, then 9, 10, 11.
    for (int i = 0; i < 3; ++i) PadMove({1.0f, 0.0f});
    ASSERT_EQ(ui.focused(), list.children().back()->GetComponent<platform::Button>()) << Focused();
    EXPECT_GT(scroll.scrollOffset().y, 0.0f);
    PadSubmit();
    EXPECT_EQ(TextAt(std::string(kDocs) + "Reader/Footer"), DocumentsManager::FooterLine(*docs.ownedDocuments.back()));
}

TEST_F(MenuPanelsTest, AchievementsShowTheirIconsTheReaderAndTheCounter) {
    SeedGameData(R"({"ownedAchivments":[0,2]})");
    Launch();
    Tap("MenuCanvas/Home/Buttons/Achievements");
    ASSERT_TRUE(Shown("MenuCanvas/AchievementsPanel"));
    AchivmentManager& achievements = *AchivmentManager::Instance();
    const std::size_t all = achievements.achivmentList.size();
    EXPECT_EQ(TextAt(std::string(kAchievements) + "Count"), fmt::format("2/{}", all));
    GameObject& icons = Get(std::string(kAchievements) + "Icons");
    // The view has one icon for each owned achievement, not for each one that exists; the counter
    // gives both numbers.
    ASSERT_EQ(icons.childCount(), 2u);
    Tap(*icons.children()[1]);
    EXPECT_EQ(TextAt(std::string(kAchievements) + "Reader/Title"), achievements.owned[1]->Name);
    EXPECT_EQ(TextAt(std::string(kAchievements) + "Reader/Description"), achievements.owned[1]->Description);

    // Granted directly with the panel open, by the name that a record holds in IndexName. No tap
    // follows to run a frame, so Run(1) lets the view catch up.
    achievements.GrantAchivment("pope");
    Run(1);
    EXPECT_EQ(TextAt(std::string(kAchievements) + "Count"), fmt::format("3/{}", all));
    EXPECT_EQ(icons.childCount(), 3u);
}

TEST_F(MenuPanelsTest, ANewPlayerComesBackToWhatTheyLeft) {
    Launch(true);
    // Tap() sends the pointer to the button's position on the canvas, not to the button itself, so
    // whatever lies on top there receives it.
    Tap("MenuCanvas/Home/Buttons/Shop");
    EXPECT_FALSE(Shown("MenuCanvas/ShopPanel")) << "the intro covers the menu while it plays";
    // WatchIntro() gives up after 2000 frames, which at 1/50 second each is 40 seconds of game
    // time.
    ASSERT_TRUE(WatchIntro());
    // Back from a run that paid out.
    Economy::Instance()->AddSalt(Economy::Instance()->perkCost + Economy::Instance()->docCost + 5);
    Tap("MenuCanvas/Home/Buttons/Shop");
    Tap(std::string(kShop) + "PerkOffer/BuyPerk");
    Tap(std::string(kShop) + "DocumentOffer/BuyDocument");
    // These records belong to the content library, which the fixture keeps across launches. The
    // pointers therefore outlive the engine and can be compared after the restart.
    const Perk* bought = PerkManager::Instance()->ownedPerks.at(0);
    const Document* read = DocumentsManager::Instance()->ownedDocuments.at(0);
    AchivmentManager::Instance()->GrantAchivment("waitroom");
    Tap(std::string(kShop) + "Back");
    Tap("MenuCanvas/Home/Buttons/Perks");
    Tap(*PerkManager::Instance()->baseTransforms.at(0)->FindChild("ico"));
    Tap(std::string(kPerks) + "Wear");
    ASSERT_EQ(PerkManager::Instance()->perkSlots[0]->current, bought);
    Tap(std::string(kPerks) + "Back");
    Tap("MenuCanvas/Home/Buttons/Quit");
    // The button only raises a request and the engine is still there to be asked. The Quit() below
    // is what destroys it.
    EXPECT_TRUE(engine_->quitRequested());
    Quit();

    // Launch() sets the intro flag itself, which stands in for the fresh statics of a new process.
    Launch(true);
    ASSERT_TRUE(WatchIntro()) << "a new process shows the intro again";
    // The salt paid out was both prices plus 5, and the perk and the document were bought from it.
    EXPECT_EQ(Economy::Instance()->shadowSalt, 5);
    ASSERT_EQ(PerkManager::Instance()->ownedPerks.size(), 1u);
    EXPECT_EQ(PerkManager::Instance()->ownedPerks[0], bought);
    ASSERT_EQ(DocumentsManager::Instance()->ownedDocuments.size(), 1u);
    EXPECT_EQ(DocumentsManager::Instance()->ownedDocuments[0], read);
    ASSERT_EQ(AchivmentManager::Instance()->owned.size(), 1u);
    EXPECT_EQ(AchivmentManager::Instance()->owned[0]->IndexName, "waitroom");
    // No panel has been opened in this launch. TextAt() reads hidden objects too, so these texts
    // were filled in from the file while the menu loaded.
    EXPECT_EQ(TextAt(std::string(kShop) + "Balance"), "5x");
    EXPECT_EQ(TextAt(std::string(kAchievements) + "Count"),
              fmt::format("1/{}", AchivmentManager::Instance()->achivmentList.size()));
    EXPECT_EQ(Get(std::string(kDocs) + "List/Contents").childCount(), 1u);
    EXPECT_EQ(PerkManager::Instance()->perkSlots[0]->current, nullptr) << "worn perks last one menu visit";
}

TEST_F(MenuPanelsTest, ErasingProgressWorksOnEveryMenuVisit) {
    SeedGameData(R"({"shadowSalt":40,"ownedPerks":[1]})");
    Launch();
    // Back in the menu after a run: the scene's own DataManager gives way to
    // the one that has lived since launch.
    engine_->LoadSceneNow(0);
    // As many frames as Launch() runs, so that the managers of the reloaded scene have started
    // before the first tap.
    Run(10);
    Tap("MenuCanvas/Home/Buttons/SettingsButton");
    Tap("MenuCanvas/SettingsView/Settings/ResetProgress");
    ASSERT_TRUE(Shown("MenuCanvas/ConfirmReset"));
    Tap("MenuCanvas/ConfirmReset/Frame/Yes");
    EXPECT_TRUE(engine_->quitRequested());
    // The seeded record was in the file before, so null here shows that the erasure reached the
    // disk and not just memory.
    EXPECT_TRUE(StoredGameData().is_null()) << "the store is wiped";
    // The log is captured from the fixture's constructor on, so this covers both scene loads as
    // well as the taps.
    EXPECT_FALSE(platform::Log::Contains("has no target", platform::LogLevel::Error));
}

} // namespace
} // namespace quillmere::testing
