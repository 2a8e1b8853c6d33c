/*
 * Checks what happens when a run ends, by death or by escape: the texts, the salt earned, the
 * saved counters and the buttons on the end screen. Die and Escape do much of their work in the
 * call itself, while the screen comes up after a delay, so tests read some results at once and
 * step frames for others. A frame is 0.02 s, and the delay is 1 s for a death and 1.5 s for an
 * escape. Tests that need a mode call PlayMode before they end the run.
 */
#include "PlayerFixture.h"

#include "content/Mode.h"
#include "player/Consts.h"
#include "progress/AchivmentManager.h"
#include "progress/Data.h"
#include "progress/DataManager.h"
#include "progress/DocumentsManager.h"
#include "progress/PerkManager.h"
#include "progress/Economy.h"
#include "shell/PanelManager.h"
#include "shell/Settings.h"
#include "world/MapManager.h"

namespace quillmere::testing {
namespace {

class EndOfRunTest : public PlayerTest {
protected:
    /// A mode in force for this run; levels counts the sequence.
    void PlayMode(bool oneRun, bool hardMode, int levels, int currentIndex) {
        maps = &Create("MapManager").AddComponent<MapManager>();
        mode.OneRun = oneRun;
        mode.HardMode = hardMode;
        mode.LevelsIncluded.assign(static_cast<std::size_t>(levels), platform::RecordRef<Level>{});
        // The manager gets the address of a fixture member, so the mode lasts for the whole test
        // body.
        maps->currentMode = &mode;
        maps->isMode = true;
        maps->currentIndex = currentIndex;
    }

    // Null until PlayMode runs; a test that skips it has no mode in force.
    MapManager* maps = nullptr;
    Mode mode;
};

struct TitleCase {
    DeathType type;
    const char* title;
    const char* tip;
};

TEST_F(EndOfRunTest, EveryCauseHasItsTitleAndTip) {
    // The two cast values match none of the causes above them and show the fallback: an empty
    // title and a stock tip.
    const TitleCase cases[] = {
        {DeathType::Darkness, "Darkness", Consts::DEATHBY_DARK},
        {DeathType::HappyFace, "Happy face", "It was very funny."},
        {DeathType::Pope, "Pope", "There's no escape from poland."},
        {DeathType::Persecutor, "Persecutor", "Mirror, mirror on the wall, who's the best of them all?"},
        {DeathType::JumpingGhosts, "Jumping ghosts",
         "You can run and you can hide. It's all you have to do for stay alive"},
        {DeathType::Hunter, "Hunter", "I used to want you gone\nBut now, I only want you dead"},
        {DeathType::Watcher, "Watcher", "Don't look at him. He's scare everything he see"},
        {DeathType::Mimic, "Mimic",
         "You know what Mimic means?? Probably your death, but you just need to be careful."},
        {DeathType::Michael, "Michael", "You can't hide forever..."},
        {DeathType::Host, "Host", "Welcome again... and again... You will never get rid of me from your mind."},
        {DeathType::Stupidity, "Stupidity", "You dumb.... You should not have eaten candy from strangers."},
        {static_cast<DeathType>(11), "", "This game is so crazy bro"},
        {static_cast<DeathType>(-1), "", "This game is so crazy bro"},
    };
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Player::GetDeathByText(c.type), c.title);
        EXPECT_EQ(Player::GetTipText(c.type), c.tip);
    }
}

TEST_F(EndOfRunTest, DeathFillsTheEndScreenAndShowsItAfterOneSecond) {
    // The first figure is shown divided by ten with the rest dropped: 1234 gives 123%. The stored
    // total at the end takes the raw 1234.
    player->stats = {1234, 478, 7};
    player->timeSpend = 0.0f;
    Frames(10); // the run clock counts
    // Die takes no argument; the cause it reports is whatever deathTo holds.
    player->deathTo = DeathType::Watcher;
    player->Die();
    EXPECT_EQ(stat1->text, "123% of gained insane");
    EXPECT_EQ(stat2->text, "478ml drank coffe");
    EXPECT_EQ(stat3->text, "7 looted cabinets");
    EXPECT_EQ(tip->text, Consts::DEATHBY_WATCHER);
    EXPECT_FALSE(endScreen->activeSelf());
    EXPECT_FALSE(player->countTime);
    EXPECT_FALSE(player->inputMaster->asset().enabled());
    // 48 frames are 0.96 s and 52 are 1.04 s, either side of the one second.
    Frames(48);
    EXPECT_FALSE(endScreen->activeSelf());
    Frames(4);
    EXPECT_TRUE(endScreen->activeSelf());
    EXPECT_EQ(title->text, "You died to: Watcher");
    EXPECT_EQ(salt->text.substr(0, 1), "+");
    EXPECT_EQ(salt->text.back(), 'x');
    EXPECT_TRUE(platform::Log::Contains("End of run: You died to: Watcher | " + std::string(Consts::DEATHBY_WATCHER)));
    EXPECT_EQ(platform::PrefsStore::Instance().GetInt("playerDeaths"), 1);
    EXPECT_EQ(platform::PrefsStore::Instance().GetInt("totalGainedInsane"), 1234);
}

// A candy that kills from the open inventory: the panel had stopped the
// clock and the input is off, yet the end screen must come.
TEST_F(EndOfRunTest, ARunEndingWithTheInventoryOpenStillShowsTheEndScreen) {
    platform::GameObject& bag = Create("Inventory");
    bag.SetActive(false);
    platform::GameObject& pauseView = Create("PauseView");
    pauseView.SetActive(false);
    PanelManager& panels = Create("Panels").AddComponent<PanelManager>();
    panels.panels.emplace_back(&bag);
    panels.pausePanel.Set(&pauseView);
    // Pressing and releasing Tab opens the bag, which sets the time scale to 0; the asserts below
    // make sure the test starts from a stopped clock.
    Input("Keyboard/tab", 1.0f);
    Input("Keyboard/tab", 0.0f);
    ASSERT_TRUE(bag.activeSelf());
    ASSERT_EQ(platform::Time::timeScale(), 0.0f);
    player->Die();
    // 70 frames are 1.4 s of running clock. At scale 0 a wait on scaled time would never finish,
    // which is why the bag, the pause flag and the time scale are checked along with the screen.
    Frames(70);
    EXPECT_TRUE(endScreen->activeSelf());
    EXPECT_FALSE(bag.activeSelf());
    EXPECT_FALSE(Settings::Pause);
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

// The salt of a run is in the store as soon as the run is over, so closing
// the window on the end screen loses nothing.
TEST_F(EndOfRunTest, TheEndOfARunSavesItsSaltAtOnce) {
    Create("DataManager").AddComponent<DataManager>();
    Economy& economy = Create("Economy").AddComponent<Economy>();
    Create("PerkManager").AddComponent<PerkManager>();
    Create("DocumentsManager").AddComponent<DocumentsManager>();
    Create("AchivmentManager").AddComponent<AchivmentManager>();
    // A start of 40 keeps the balance apart from the gain: a store holding only what was earned
    // would fail the last check.
    economy.shadowSalt = 40;
    player->Escape(EscapeCutscene::Ladder);
    const int earned = economy.shadowSalt - 40;
    ASSERT_GT(earned, 0);
    // No frame runs between the escape and this read, so the save must happen inside Escape.
    std::optional<GameData> saved = Data::Get<GameData>();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->shadowSalt, economy.shadowSalt);
}

TEST_F(EndOfRunTest, StatisticsTruncateTowardZero) {
    // -5 / 10 is 0 in integer division, not -1, so the text shows no minus sign.
    player->stats = {-5, 0, 0};
    player->Die();
    EXPECT_EQ(stat1->text, "0% of gained insane");
}

TEST_F(EndOfRunTest, AKillBeforeAnyGainIsDarkness) {
    player->Die();
    Frames(60);
    EXPECT_EQ(title->text, "You died to: Darkness");
    EXPECT_EQ(tip->text, Consts::DEATHBY_DARK);
}

TEST_F(EndOfRunTest, TimeIsMinutesAndSecondsWithoutHours) {
    // Seconds are cut, not rounded: 59.99 stays 00:59. 3725 is 1 h 2 min 5 s, and the hour is
    // dropped.
    const std::pair<float, const char*> cases[] = {
        {0.0f, "00:00"}, {65.4f, "01:05"}, {59.99f, "00:59"}, {3599.0f, "59:59"}, {3725.0f, "02:05"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(Player::FormatTime(seconds), text) << seconds;
    player->timeSpend = 65.4f;
    player->Die();
    EXPECT_EQ(time->text, "01:05");
}

TEST_F(EndOfRunTest, ASecondDeathIsIgnored) {
    player->Die();
    Frames(60);
    // A marker: a second end that wrote the title again would replace it.
    title->text = "seen";
    player->Die();
    player->Escape(EscapeCutscene::Ladder);
    // 2.4 s is longer than both delays, so a late screen would have shown up.
    Frames(120);
    EXPECT_EQ(title->text, "seen");
    EXPECT_EQ(platform::PrefsStore::Instance().GetInt("playerDeaths"), 1);
    EXPECT_EQ(platform::PrefsStore::Instance().GetInt("playerEscapes"), 0);
    EXPECT_TRUE(platform::Log::Contains("Die ignored"));
}

TEST_F(EndOfRunTest, EscapeShowsItsTextsAfterOneAndAHalfSecondsTinted) {
    player->winColor = {0.2f, 0.8f, 0.3f, 1.0f};
    player->Escape(EscapeCutscene::BackyardPortal);
    EXPECT_EQ(tip->text, "Bravo you.");
    // 1.44 s, then 1.56 s after six more frames.
    Frames(72);
    EXPECT_FALSE(endScreen->activeSelf());
    Frames(6);
    EXPECT_TRUE(endScreen->activeSelf());
    EXPECT_EQ(title->text, "Escaped.. for now...");
    EXPECT_EQ(endScreen->GetComponent<platform::Image>()->color, player->winColor);
    EXPECT_EQ(platform::PrefsStore::Instance().GetInt("playerEscapes"), 1);
}

TEST_F(EndOfRunTest, OnlyEscapesOutsideTheTutorialEarnTheBonus) {
    // Nothing looted: the statistics earn 0, so the label shows the bonus alone.
    player->shadowSaltModifier = 3;
    player->tutorial = true;
    player->Escape(EscapeCutscene::BackyardPortal);
    Frames(80);
    // Outside the tutorial the modifier of 3 would have made this +5x.
    EXPECT_EQ(salt->text, "+0x");
    EXPECT_EQ(endScreen->GetComponent<platform::Image>()->color, glm::vec4(1.0f)) << "untinted";
}

TEST_F(EndOfRunTest, EscapeBonusIsTheModifierPlusTwo) {
    player->shadowSaltModifier = 3;
    player->Escape(EscapeCutscene::Ladder);
    Frames(80);
    EXPECT_EQ(salt->text, "+5x");
}

// One row of the button table. The label ends up in the test's name, so it must be unique and use
// only letters, digits and underscores.
struct ButtonCase {
    const char* label;
    bool win;
    bool oneRun;
    int levels;
    int index; ///< before the escape advances it
    bool goSleepShown;
    bool amnesiaShown;
};

// WithParamInterface adds just the parameter; TestWithParam would bring a second ::testing::Test
// base beside the one from EndOfRunTest.
class EndScreenButtonTest : public EndOfRunTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EndScreenButtonTest, Visibility) {
    const ButtonCase& c = GetParam();
    // Configured: goSleep hidden, amnesia shown, so each change is visible.
    goSleep->SetActive(false);
    amnesia->SetActive(true);
    PlayMode(c.oneRun, false, c.levels, c.index);
    if (c.win) player->Escape(EscapeCutscene::Ladder);
    else player->Die();
    // Read before the screen appears: both buttons are set by the time Die or Escape returns.
    EXPECT_EQ(goSleep->activeSelf(), c.goSleepShown);
    EXPECT_EQ(amnesia->activeSelf(), c.amnesiaShown);
}

// Rows ending in false, true find the buttons as configured. A death in a one-run mode swaps them;
// an escape from index 2 of 3, the last level, hides amnesia and leaves goSleep hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, EndScreenButtonTest,
    ::testing::Values(ButtonCase{"DeathInAOneRunMode", false, true, 3, 0, true, false},
                      ButtonCase{"DeathInAnotherMode", false, false, 3, 0, false, true},
                      ButtonCase{"EscapeWithLevelsLeft", true, true, 3, 0, false, true},
                      ButtonCase{"EscapeFromTheLastLevel", true, true, 3, 2, false, false},
                      ButtonCase{"EscapeFromAModeThatIsNotOneRun", true, false, 3, 2, false, true}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.label); });

TEST_F(EndOfRunTest, EscapingTheLastLevelOfAHardOneRunModeCompletesIt) {
    // The owned list holds pointers to these locals, so they have to outlive the checks on it.
    Achivment trueStory, hell;
    trueStory.IndexName = "truestory";
    hell.IndexName = "hell";
    AchivmentManager& achievements = Create("Achievements").AddComponent<AchivmentManager>();
    achievements.achivmentList = {{"truestory", &trueStory}, {"hell", &hell}};
    Economy& economy = Create("Economy").AddComponent<Economy>();
    Entities& director = Create("Director").AddComponent<Entities>();
    Frames(1);
    ASSERT_EQ(AchivmentManager::Instance(), &achievements);
    ASSERT_EQ(Economy::Instance(), &economy);

    // Index 1 of 2 levels is the last, so this escape finishes the mode.
    PlayMode(true, true, 2, 1);
    player->stats = {700, 2 * 717, 10}; // 2 + 2 + 2 from the statistics
    player->shadowSaltModifier = 3;
    player->Escape(EscapeCutscene::Pentagram);
    EXPECT_EQ(economy.shadowSalt, 6 + 3 + 2) << "credited at once";
    // The comparison covers order too: trueStory is granted before hell.
    EXPECT_EQ(achievements.owned, (std::vector<const Achivment*>{&trueStory, &hell}));
    EXPECT_FALSE(director.enabled());
    Frames(80);
    EXPECT_EQ(salt->text, "+11x");
}

TEST_F(EndOfRunTest, AnEscapeFromASingleLevelLeavesTheButtonsAsConfigured) {
    // Both start shown, so hiding either one would be noticed.
    goSleep->SetActive(true);
    amnesia->SetActive(true);
    player->Escape(EscapeCutscene::Ladder); // single level: no MapManager mode
    EXPECT_TRUE(goSleep->activeSelf());
    EXPECT_TRUE(amnesia->activeSelf());
}

} // namespace
} // namespace quillmere::testing
