/*
 * Covers the shop: how a run's statistics become salt, what a purchase costs and changes, and how
 * the balance travels between scenes. A purchase checks the price and whether something is left to
 * buy, takes the salt, hands the item to the perk or document manager, saves and refreshes the
 * labels and buttons. Random purchases draw from a scripted source, so the tests know which item
 * comes out. The later tests need the saved record to be current, since the menu's new economy
 * loads its balance from it.
 */
#include "ProgressFixture.h"

#include "platform/ScriptedRandomSource.h"
#include "progress/Data.h"

#include <limits>

namespace quillmere::testing {
namespace {

TEST(EconomyStats, CalculateOnStatsTable) {
    struct Case {
        int insane, coffee, cabinets, expected;
    };
    // The rows fix one salt per 350 insane, per 717 coffee and per 5 cabinets, fractions dropped:
    // 350, 717 and 5 give 1 + 1 + 1 = 3. From 999 insane upwards that part pays nothing, so 1400,
    // 1434 and 10 give 0 + 2 + 2 = 4. Negative parts count in the sum, and only the sum is held at
    // 0: -400 insane with 717 coffee gives -1 + 1 = 0, not 1.
    const Case cases[] = {
        {0, 0, 0, 0},         {349, 716, 4, 0},  {350, 717, 5, 3}, {699, 0, 0, 1},   {700, 0, 0, 2},
        {998, 0, 0, 2},       {999, 0, 0, 0},    {5000, 0, 0, 0},  {1400, 1434, 10, 4}, {-400, 0, 0, 0},
        {0, 0, -10, 0},       {-400, 717, 0, 0}, {0, 2151, 0, 3},  {0, 0, 24, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Economy::CalculateOnStats(c.insane, c.coffee, c.cabinets), c.expected)
            << c.insane << ", " << c.coffee << ", " << c.cabinets;
    }
}

class EconomyTest : public ProgressTest {
protected:
    bool Shown(const platform::ObjectRef& button) { return button->activeSelf(); }
};

TEST_F(EconomyTest, StartLoadsTheBalanceAndShowsTheShop) {
    Store().SetString("GameData", R"({"shadowSalt":23,"ownedPerks":[1,6],"ownedDocs":[2]})");
    Menu menu = MakeMenu();
    Economy& e = *menu.economy;
    EXPECT_EQ(e.shadowSalt, 23);
    EXPECT_EQ(e.perkManager.get(), menu.perks);
    EXPECT_EQ(e.documentManager.get(), menu.docs);
    EXPECT_EQ(TextOf(e.ownedSsText), "23x");
    EXPECT_EQ(TextOf(e.perkCostText), "x10");
    EXPECT_EQ(TextOf(e.docCostText), "x5");
    EXPECT_EQ(TextOf(e.perkSlotCostText), "x30");
    EXPECT_EQ(TextOf(e.ownedPerksText), "2/8");
    EXPECT_EQ(TextOf(e.ownedDocumentsText), "1/5");
    EXPECT_TRUE(Shown(e.buyRandomPerkBtn));
    EXPECT_TRUE(Shown(e.buyRandomDocBtn));
    // The slot costs 30 and the balance is 23, yet its button is shown. Buttons disappear when
    // there is nothing left to buy, not when the player is too poor.
    EXPECT_TRUE(Shown(e.buyAdditionalSlotBtn));
}

TEST_F(EconomyTest, APurchaseAtExactlyThePriceGoesThroughAndSaves) {
    Menu menu = MakeMenu();
    Economy& e = *menu.economy;
    // The two draws are used in order, 3 for the perk and 0 for the document. The balance goes 15
    // - 10 = 5 and 5 - 5 = 0, so the second purchase spends exactly what is left.
    platform::Random::SetSource(std::make_unique<platform::ScriptedRandomSource>(std::initializer_list<double>{3, 0}));
    e.shadowSalt = 15;
    e.BuyRandomPerk(); // perk 3 of the eight not owned
    EXPECT_EQ(e.shadowSalt, 5);
    ASSERT_EQ(menu.perks->ownedPerks.size(), 1u);
    EXPECT_EQ(menu.perks->ownedPerks[0], &perks_[3]);
    e.BuyRandomDoc(); // document 0
    EXPECT_EQ(e.shadowSalt, 0);
    EXPECT_EQ(menu.docs->ownedDocuments, std::vector<const Document*>{&docs_[0]});
    EXPECT_EQ(StoredRecord(),
              R"({"shadowSalt":0,"ownedPerks":[3],"ownedDocs":[0],"additionalPerkSlot":false,"ownedAchivments":[]})");
    EXPECT_EQ(menu.data->gameData.ownedDocs, std::vector<std::int32_t>{0});
    EXPECT_EQ(TextOf(e.ownedSsText), "0x");
    EXPECT_EQ(TextOf(e.ownedPerksText), "1/8");
    EXPECT_EQ(TextOf(e.ownedDocumentsText), "1/5");
}

TEST_F(EconomyTest, RefusedPurchasesChangeNothing) {
    Menu menu = MakeMenu();
    Economy& e = *menu.economy;
    e.shadowSalt = 4; // one below the document's price
    e.BuyRandomDoc();
    e.shadowSalt = 9;
    e.BuyRandomPerk();
    e.shadowSalt = 29;
    e.BuyAdditionalPerkSlot();
    EXPECT_EQ(e.shadowSalt, 29);
    EXPECT_TRUE(menu.perks->ownedPerks.empty());
    EXPECT_TRUE(menu.docs->ownedDocuments.empty());
    EXPECT_FALSE(menu.perks->AdditionalPerkSlot);
    EXPECT_EQ(StoredRecord(), "") << "nothing saved";

    // Nothing left to buy, or the slot already owned: refused however rich.
    menu.perks->ownedPerks.clear();
    for (Perk& p : perks_) menu.perks->ownedPerks.push_back(&p);
    menu.perks->AdditionalPerkSlot = true;
    // The owned list was filled directly, past the shop, so the perk view and the shop's buttons
    // have to be refreshed by hand before their state is checked.
    menu.perks->UpdatePerkIcons();
    e.UpdateUi();
    e.shadowSalt = 1000;
    e.BuyRandomPerk();
    e.BuyAdditionalPerkSlot();
    EXPECT_EQ(e.shadowSalt, 1000);
    EXPECT_EQ(StoredRecord(), "");
    EXPECT_FALSE(Shown(e.buyRandomPerkBtn));
    EXPECT_FALSE(Shown(e.buyAdditionalSlotBtn));
    EXPECT_TRUE(Shown(e.buyRandomDocBtn));
}

TEST_F(EconomyTest, BuyingTheSlotShowsTheNewBalanceAndHidesItsButton) {
    Menu menu = MakeMenu();
    Economy& e = *menu.economy;
    e.shadowSalt = 31;
    // The price of 30 leaves 31 - 30 = 1. The perk manager's row already has its fourth slot when
    // the call returns, with no frame in between.
    e.BuyAdditionalPerkSlot();
    EXPECT_EQ(e.shadowSalt, 1);
    EXPECT_TRUE(menu.perks->AdditionalPerkSlot);
    EXPECT_EQ(menu.perks->perkSlots.size(), 4u);
    EXPECT_EQ(TextOf(e.ownedSsText), "1x");
    EXPECT_FALSE(Shown(e.buyAdditionalSlotBtn));
    EXPECT_TRUE(menu.data->gameData.additionalPerkSlot);
}

TEST_F(EconomyTest, TheLastMissingPurchaseGrantsLabratOnce) {
    // Eight of eight perks are owned, four of five documents, and no additional slot. Two
    // purchases are thus missing, and the achievement must wait for the second.
    Store().SetString("GameData", R"({"ownedPerks":[0,1,2,3,4,5,6,7],"ownedDocs":[0,1,2,3]})");
    Menu menu = MakeMenu();
    Economy& e = *menu.economy;
    e.shadowSalt = 100;
    e.BuyAdditionalPerkSlot(); // a document is still missing
    EXPECT_TRUE(menu.achievements->owned.empty());
    e.BuyRandomDoc();
    ASSERT_EQ(menu.achievements->owned.size(), 1u);
    EXPECT_EQ(menu.achievements->owned[0]->IndexName, "labrat");
    EXPECT_EQ(menu.data->gameData.ownedAchivments, std::vector<std::int32_t>{0});
    EXPECT_FALSE(Shown(e.buyRandomDocBtn));
    EXPECT_FALSE(Shown(e.buyRandomPerkBtn));
    EXPECT_FALSE(Shown(e.buyAdditionalSlotBtn));
    // No document is left, so this call is refused: the balance stays at 100 - 30 - 5 = 65 and the
    // achievement is not granted twice.
    e.BuyRandomDoc();
    EXPECT_EQ(e.shadowSalt, 100 - 30 - 5);
    EXPECT_EQ(menu.achievements->owned.size(), 1u);
}

TEST_F(EconomyTest, TheMenuInstanceReplacesTheSurvivorAndReloadsTheBalance) {
    Menu menu = MakeMenu();
    // A handle reads null once its object is destroyed, which the end of the test relies on. The
    // raw pointer in menu would dangle by then.
    const platform::Handle<Economy> survivor = menu.economy->handle<Economy>();
    menu.economy->shadowSalt = 8;
    Data::Save();
    menu.economy->AddSalt(5); // credited in a run, saved at the next scene change
    EXPECT_EQ(menu.economy->shadowSalt, 13);

    engine_.RegisterScene(1, "run", [](platform::Scene& scene) { scene.CreateObject("Economy").AddComponent<Economy>(); });
    engine_.LoadScene(1);
    Frames(8);
    EXPECT_EQ(Economy::Instance(), menu.economy) << "a newcomer outside the menu destroys itself";
    EXPECT_EQ(Economy::Instance()->shadowSalt, 13);
    // The menu's newcomer takes its balance from the record, not from the survivor it destroys.
    // The save at the top of the test wrote 8, so the 13 has to be stored before the menu loads.
    Data::Save();

    engine_.RegisterScene(0, "menu", [](platform::Scene& scene) { scene.CreateObject("Economy").AddComponent<Economy>(); });
    engine_.LoadScene(0);
    Frames(8);
    ASSERT_NE(Economy::Instance(), nullptr);
    EXPECT_EQ(survivor.get(), nullptr) << "the menu's newcomer destroyed the survivor";
    EXPECT_EQ(Economy::Instance()->shadowSalt, 13) << "loaded from the save record";
}

} // namespace
} // namespace quillmere::testing

namespace quillmere::testing {
namespace {

// A purchase is on disk the moment it is made: a second handle on the same
// file (what the next launch would open after a kill) already reads it.
TEST_F(EconomyTest, APurchaseIsOnDiskAtOnce) {
    const std::string path = (std::filesystem::temp_directory_path() / "qm-economy-purchase.sqlite").string();
    // A file left by an earlier run that broke off would bring its old record along.
    std::filesystem::remove(path);
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(path));
    Menu menu = MakeMenu();
    platform::Random::SetSource(std::make_unique<platform::ScriptedRandomSource>(std::initializer_list<double>{0, 0}));
    menu.economy->shadowSalt = 15;
    menu.economy->BuyRandomPerk();
    auto second = platform::PrefsStore::Open(path);
    EXPECT_NE(second->GetString("GameData").find("\"ownedPerks\":[0]"), std::string::npos) << second->GetString("GameData");
    // Both stores have to let go of the file before it is removed: this handle is released here,
    // and the one in use is replaced by a store in memory, which the next test can also use.
    second.reset();
    platform::PrefsStore::SetInstance(platform::PrefsStore::Open(":memory:"));
    std::filesystem::remove(path);
}

} // namespace
} // namespace quillmere::testing

namespace quillmere::testing {
namespace {

TEST_F(EconomyTest, TheBalanceStopsAtTheTopInsteadOfWrapping) {
    Menu menu = MakeMenu();
    // Only 1 fits before the largest int, so adding 5 has to stop there; a wrapped balance would
    // turn negative.
    menu.economy->shadowSalt = std::numeric_limits<int>::max() - 1;
    menu.economy->AddSalt(5);
    EXPECT_EQ(menu.economy->shadowSalt, std::numeric_limits<int>::max());
}

} // namespace
} // namespace quillmere::testing
