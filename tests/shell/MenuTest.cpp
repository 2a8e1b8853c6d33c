/*
 * These tests build real shell components in a small scene, call their methods or handlers
 * directly, and read the outcome from texts, active flags, playing channels and object handles.
 * The fixtures wire the scene first, and a test then acts and, where time matters, steps the
 * engine with Run, at 50 frames to the second. Some of the state involved is process-wide, such as
 * the intro flag, the URL opener, the time scale and the UI focus. It outlives a scene, so tests
 * that touch it depend on its value at their start.
 */
#include "EffectChannels.h"
#include "ShellFixture.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/anim/VideoClip.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "shell/AnimatedFrame.h"
#include "shell/IntroPlayer.h"
#include "shell/MainMenu.h"
#include "world/MapManager.h"

namespace quillmere::testing {
namespace {

class MenuTest : public ShellTest {
protected:
    // The frame run at the end lets the menu finish whatever it does at start before a test body
    // reads its texts.
    MenuTest() {
        engine_.CreateEmptyScene(0, "menu");
        map_ = &Make<MapManager>("MapManager");
        level_.Name = "Cottage";
        level_.Description = "Small";
        mode_.Name = "Story";
        mode_.Description = "Three houses";
        menu_ = &Make<MainMenu>("Menu", [&](MainMenu& m) {
            m.title.Set(&Obj("Title").AddComponent<platform::Text>());
            m.lvlNameText.Set(&Obj("LvlName").AddComponent<platform::Text>());
            m.lvlNameDescriptionText.Set(&Obj("LvlDesc").AddComponent<platform::Text>());
            m.modeNameText.Set(&Obj("ModeName").AddComponent<platform::Text>());
            m.modeDescriptionText.Set(&Obj("ModeDesc").AddComponent<platform::Text>());
            // Valid panel indexes are therefore 0 to 2.
            for (int i = 0; i < 3; ++i) m.panels.emplace_back(&Obj("Panel" + std::to_string(i)));
        });
        Run(1);
    }
    const std::string& Title() const { return menu_->title->text; }

    MapManager* map_ = nullptr;
    MainMenu* menu_ = nullptr;
    // Level and mode are members because map_ holds their addresses after a choice, so they must
    // stay alive through the test body.
    Level level_;
    Mode mode_;
};

// With a 9% chance, 10000 draws should give 900 misspellings. The tolerance accepts 780 to 1020,
// about four standard deviations (28.6) each way, and the fixed seed makes the count repeatable.
TEST_F(MenuTest, TheTitleIsMisspelledNineTimesInAHundred) {
    platform::Random::Seed(7);
    int misspelled = 0;
    for (int i = 0; i < 10000; ++i) {
        menu_->ChangeTitleText("");
        misspelled += Title() == "Quilmerre";
        ASSERT_TRUE(Title() == "Quilmerre" || Title() == "Quillmere");
    }
    EXPECT_NEAR(misspelled, 900, 120);
    menu_->ChangeTitleText("Shop");
    EXPECT_EQ(Title(), "Shop");
}

// The mode is chosen before the level on purpose: isMode is then already set, so finding it false
// proves that the level choice took over.
TEST_F(MenuTest, TheLatestChoiceDecidesBetweenLevelAndMode) {
    EXPECT_EQ(menu_->lvlNameText->text, "choose your new home");
    EXPECT_EQ(menu_->modeNameText->text, "choose your furniture");
    menu_->ChangeLvlMode(&mode_);
    menu_->ChangeCurrentSelectedLvl(&level_);
    EXPECT_FALSE(map_->isMode);
    EXPECT_EQ(map_->choosedLvl, &level_);
    EXPECT_EQ(menu_->lvlNameDescriptionText->text, "Small");
    menu_->ChangeLvlMode(&mode_);
    EXPECT_TRUE(map_->isMode);
    EXPECT_EQ(map_->currentMode, &mode_);
    EXPECT_EQ(menu_->modeDescriptionText->text, "Three houses");
}

// The last three steps show that the refusal came from the missing choice, since the same menu
// does start a scene change once a level is chosen again.
TEST_F(MenuTest, GoesNowhereUntilSomethingIsChosenAgain) {
    Settings& settings = Make<Settings>("Settings");
    menu_->ChangeCurrentSelectedLvl(&level_);
    menu_->ResetSelectedLvl();
    EXPECT_EQ(map_->choosedLvl, nullptr);
    menu_->GoLevel();
    menu_->GoMode();
    EXPECT_FALSE(settings.changingScene());
    menu_->ChangeCurrentSelectedLvl(&level_);
    menu_->GoLevel();
    EXPECT_TRUE(settings.changingScene());
}

// Index 7 is outside the list, and the rule is that it closes the open panel instead of failing.
TEST_F(MenuTest, OpenPanelShowsExactlyOne) {
    menu_->OpenPanel(1);
    EXPECT_FALSE(menu_->panels[0]->activeSelf());
    EXPECT_TRUE(menu_->panels[1]->activeSelf());
    menu_->OpenPanel(7);
    for (const auto& panel : menu_->panels) EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MenuTest, OpenWebHandsOnlyWebAddressesToTheBrowser) {
    std::vector<std::string> opened;
    platform::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    menu_->OpenWeb("https://quillmere.example.org/");
    menu_->OpenWeb("file:///etc/passwd");
    // The opener is process-wide and captures the local vector by reference, so it must be removed
    // before that vector goes out of scope.
    platform::Application::SetUrlOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{"https://quillmere.example.org/"});
}

class PanelManagerTest : public ShellTest {
protected:
    PanelManagerTest() {
        audio_ = &MakeAudio(4);
        panels_ = &Make<PanelManager>("Panels", [&](PanelManager& p) {
            for (const char* name : {"Inventory", "Vending"}) {
                platform::GameObject& panel = Obj(name);
                panel.SetActive(false);
                p.panels.emplace_back(&panel);
            }
            p.panelsEntryClips.push_back({"open", Clip("open")});
            // Entry clips are matched to panels by index. The blank entry stands for the Vending
            // panel and keeps both lists the same length.
            p.panelsEntryClips.push_back({});
            platform::GameObject& pause = Obj("Pause");
            pause.SetActive(false);
            p.pausePanel.Set(&pause);
            p.pausePanelEntryClip = {"pause", Clip("pause")};
            // Unlike the panels above, these sub-panels are left active, which is the starting
            // state the sub-panel test relies on.
            for (const char* name : {"SettingsSub", "HelpSub"}) p.pausePanels.emplace_back(&Obj(name));
        });
    }
    int Playing(const std::string& clip) { return ChannelsPlaying(*audio_, clip); }
    AudioManager* audio_ = nullptr;
    PanelManager* panels_ = nullptr;
};

TEST_F(PanelManagerTest, SwitchPanelTogglesOneAndPlaysItsSoundOnlyOnOpening) {
    panels_->SwitchPanel(0);
    EXPECT_TRUE(panels_->PanelActive(0));
    EXPECT_EQ(Playing("open"), 1);
    panels_->SwitchPanel(0);
    EXPECT_FALSE(panels_->PanelActive(0));
    // The count stays at 1 because the first opening sound is still playing, as no frame has run,
    // and closing added none.
    EXPECT_EQ(Playing("open"), 1);

    panels_->SwitchPanel(0);
    panels_->SwitchPanel(1);
    EXPECT_FALSE(panels_->PanelActive(0));
    EXPECT_TRUE(panels_->PanelActive(1));
    // An index beyond the list reads as a closed panel.
    EXPECT_FALSE(panels_->PanelActive(5));
}

// The pause view and the ordinary panels exclude each other: showing the view closes Vending, and
// opening Inventory afterwards hides the view.
TEST_F(PanelManagerTest, ThePauseViewClosesPanelsAndItsSubPanelsToggle) {
    panels_->SwitchPanel(1);
    panels_->TooglePausePanel(true);
    EXPECT_FALSE(panels_->PanelActive(1));
    EXPECT_TRUE(panels_->pausePanel->activeSelf());
    EXPECT_EQ(Playing("pause"), 1);
    panels_->SwitchPanel(0);
    EXPECT_FALSE(panels_->pausePanel->activeSelf());

    // Both sub-panels start shown. Switching index 1 hides index 0 as the other one and flips
    // index 1 itself, so none is left until the second call.
    panels_->SwitchPausePanel(1);
    EXPECT_FALSE(panels_->pausePanels[0]->activeSelf());
    EXPECT_FALSE(panels_->pausePanels[1]->activeSelf()) << "was shown, so it flips off";
    panels_->SwitchPausePanel(1);
    EXPECT_TRUE(panels_->pausePanels[1]->activeSelf());
}

class IntroTest : public ShellTest {
protected:
    /// The menu scene's intro object: a player of a two-second film.
    platform::Handle<platform::GameObject> MakeIntro() {
        // The object stays inactive while it is wired and is activated last, so the intro does not
        // begin before its clip and player reference are set.
        platform::GameObject& object = Obj("Intro");
        object.SetActive(false);
        auto& video = object.AddComponent<platform::VideoPlayer>();
        // Two frames at one frame per second last 2 s, which is 100 engine steps.
        video.SetClip(platform::VideoClip::FromFrames("film", {"a", "b"}, 1.0f));
        object.AddComponent<IntroPlayer>().videoPlayer.Set(&video);
        object.SetActive(true);
        // A handle is returned because the intro destroys itself, and a handle then turns false
        // where a plain pointer would dangle.
        return object.handle();
    }
};

// The first check falls at 1 s, inside the film, and the second at 110 steps, or 2.2 s, just past
// its end. The played flag is static, so it survives the new scene and removes the second intro
// within one frame.
TEST_F(IntroTest, TheIntroPlaysOncePerLaunch) {
    platform::Handle<platform::GameObject> first = MakeIntro();
    Run(50);
    EXPECT_TRUE(first) << "still playing after one second";
    EXPECT_FALSE(Settings::PlayerIntro);
    Run(60);
    EXPECT_FALSE(first) << "removed at the film's end";
    EXPECT_TRUE(Settings::PlayerIntro);

    engine_.CreateEmptyScene(0, "menu again");
    platform::Handle<platform::GameObject> second = MakeIntro();
    Run(1);
    EXPECT_FALSE(second) << "not shown again";
}

// With the time scale at zero, game time does not advance, so the film can end only if its
// playback follows real time.
TEST_F(IntroTest, TheIntroPlaysWhileTheGameClockStands) {
    platform::Handle<platform::GameObject> intro = MakeIntro();
    platform::Time::SetTimeScale(0.0f);
    Run(110);
    EXPECT_FALSE(intro);
}

TEST_F(ShellTest, AnimatedFrameFollowsThePointerAndHidesWhenDisabled) {
    platform::GameObject& frame = Obj("Frame");
    AnimatedFrame& element = Make<AnimatedFrame>("Element", [&](AnimatedFrame& f) { f.frame.Set(&frame); });
    Run(1);
    EXPECT_FALSE(frame.activeSelf());
    platform::PointerEventData event;
    element.OnPointerEnter(event);
    EXPECT_TRUE(frame.activeSelf());
    element.gameObject().SetActive(false);
    EXPECT_FALSE(frame.activeSelf());
    // Disabling must also forget the hover, otherwise the frame would reappear here with no
    // pointer over the element.
    element.gameObject().SetActive(true);
    EXPECT_FALSE(frame.activeSelf()) << "until the pointer enters again";
    element.OnPointerEnter(event);
    element.OnPointerExit(event);
    EXPECT_FALSE(frame.activeSelf());
}

// Hover and focus are separate reasons to show the frame, and it hides only when both are gone.
// The test removes them in either order to prove that neither one cancels the other.
TEST_F(ShellTest, AnimatedFrameAlsoMarksTheKeyboardFocus) {
    // The event system is a singleton, so it is reset here to drop any focus left over, and again
    // at the end so that it does not keep this test's button.
    platform::UiEventSystem::Instance().Reset();
    platform::GameObject& frame = Obj("Frame");
    AnimatedFrame& element = Make<AnimatedFrame>("Element", [&](AnimatedFrame& f) {
        f.frame.Set(&frame);
        f.gameObject().AddComponent<platform::Button>();
    });
    auto* button = element.gameObject().GetComponent<platform::Button>();
    Run(1);
    EXPECT_FALSE(frame.activeSelf());
    platform::UiEventSystem::Instance().SetFocus(button);
    Run(1);
    EXPECT_TRUE(frame.activeSelf()) << "focused by keys or gamepad";
    platform::PointerEventData event;
    element.OnPointerEnter(event);
    element.OnPointerExit(event);
    EXPECT_TRUE(frame.activeSelf()) << "the pointer leaving does not hide the focus";
    element.OnPointerEnter(event);
    platform::UiEventSystem::Instance().SetFocus(nullptr);
    Run(1);
    EXPECT_TRUE(frame.activeSelf()) << "still under the pointer";
    element.OnPointerExit(event);
    EXPECT_FALSE(frame.activeSelf());
    platform::UiEventSystem::Instance().Reset();
}

} // namespace
} // namespace quillmere::testing
