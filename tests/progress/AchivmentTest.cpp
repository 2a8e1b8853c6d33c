/*
 * Exercises granting, counting, reading and saving achievements through the menu's manager, then
 * across scene changes. A grant looks up a name, moves the entry to the owned list, saves the
 * record and refreshes the counter and icons where the view exists. The saved record links one
 * menu visit to the next, because a new manager fills its owned list from it. The last test covers
 * the tracker, whose first instance stays in place.
 */
#include "ProgressFixture.h"

#include "progress/AchivmentTracker.h"
#include "progress/Data.h"

namespace quillmere::testing {
namespace {

class AchivmentTest : public ProgressTest {};

TEST_F(AchivmentTest, AGrantIsSavedOnceAndAnUnknownNameChangesNothing) {
    Menu menu = MakeMenu();
    AchivmentManager& m = *menu.achievements;
    EXPECT_EQ(TextOf(m.count), "0/6");
    m.GrantAchivment("labrat");
    ASSERT_EQ(m.owned.size(), 1u);
    EXPECT_EQ(m.dontOwned.size(), 5u);
    EXPECT_EQ(Data::Get<GameData>()->ownedAchivments, std::vector<std::int32_t>{0});
    EXPECT_EQ(TextOf(m.count), "1/6");
    Frames(1);
    ASSERT_EQ(m.contener->childCount(), 1u);
    EXPECT_EQ(m.contener->child(0).GetComponent<AchivmentIcon>()->nameText->text, "Name of labrat");

    menu.economy->shadowSalt = 77; // would show up in any further save
    const std::string saved = StoredRecord();
    // One name is already owned, one differs in case, one is unknown and one is empty. The salt of
    // 77 is not in the stored record yet, so an unchanged text proves that no save ran.
    for (const char* name : {"labrat", "Labrat", "nosuch", ""}) m.GrantAchivment(name);
    EXPECT_EQ(StoredRecord(), saved) << "no second save";
    EXPECT_EQ(m.owned.size(), 1u);
}

TEST_F(AchivmentTest, TheCounterAndTheReader) {
    // The record lists its positions out of order, and AchivsToList returns them ascending. The
    // owned list itself grows at its end, so the two later grants land at places 3 and 4.
    Store().SetString("GameData", R"({"ownedAchivments":[5,1,2]})");
    Menu menu = MakeMenu();
    AchivmentManager& m = *menu.achievements;
    EXPECT_EQ(TextOf(m.count), "3/6");
    EXPECT_EQ(m.AchivsToList(), (std::vector<std::int32_t>{1, 2, 5}));
    m.GrantAchivment("truestory");
    m.GrantAchivment("hell");
    ASSERT_EQ(m.owned.size(), 5u);
    EXPECT_EQ(m.owned[3]->IndexName, "truestory");
    EXPECT_EQ(m.owned[4]->IndexName, "hell");
    EXPECT_EQ(Data::Get<GameData>()->ownedAchivments, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(TextOf(m.count), "5/6");

    m.ViewAchiv(&achievements_[2]);
    EXPECT_EQ(TextOf(m.title), "Name of hate");
    EXPECT_EQ(TextOf(m.desc), "About hate");
    m.ViewAchiv(nullptr);
    EXPECT_EQ(TextOf(m.title), "choose achivment");
    EXPECT_EQ(TextOf(m.desc), "");
}

TEST_F(AchivmentTest, AGrantDuringARunIsSavedAndShownAtTheNextMenuVisit) {
    MakeMenu();
    engine_.RegisterScene(1, "run", [](platform::Scene&) {});
    engine_.RegisterScene(0, "menu", [this](platform::Scene&) { BuildMenu(); });
    engine_.LoadScene(1);
    Frames(2);
    AchivmentManager* live = AchivmentManager::Instance();
    ASSERT_NE(live, nullptr) << "it travels into the run";
    live->GrantAchivment("hate"); // the view stayed in the menu: nothing to rebuild
    EXPECT_EQ(Data::Get<GameData>()->ownedAchivments, std::vector<std::int32_t>{2});

    // Loading the menu builds new managers. The grant made during the run reaches the new one
    // through the saved record, and its view now shows the icon.
    engine_.LoadScene(0);
    Frames(8);
    AchivmentManager* fresh = AchivmentManager::Instance();
    ASSERT_NE(fresh, nullptr);
    ASSERT_EQ(fresh->owned.size(), 1u);
    EXPECT_EQ(fresh->owned[0], &achievements_[2]);
    EXPECT_EQ(fresh->contener->childCount(), 1u);
}

TEST_F(AchivmentTest, TheTrackerKeepsItsFirstInstance) {
    AchivmentTracker& first = Make<AchivmentTracker>("Tracker");
    Make<AchivmentTracker>("Tracker2");
    Frames(1);
    EXPECT_EQ(AchivmentTracker::Instance(), &first);
    EXPECT_EQ(engine_.activeScene().FindRoot("Tracker2"), nullptr);
}

} // namespace
} // namespace quillmere::testing
