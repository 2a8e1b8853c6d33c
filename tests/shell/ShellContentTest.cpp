/*
 * These tests load the game's real records, scenes and templates and operate them through the same
 * buttons, sliders and focus moves that a player uses. The fixture points the global asset and
 * content managers at the source tree, registers the component types and then loads the records. A
 * test next loads the menu as scene 0, or instantiates shell templates into an empty scene with
 * index 1. Objects are looked up by their path in the hierarchy, so renaming or moving one in the
 * content breaks the tests that name it. Some tests follow one flow, while others sweep whole
 * panels, templates or records for a rule that all of them must keep.
 */
#include "ShellFixture.h"

#include "app/Registration.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/AssetManager.h"
#include "platform/render/FrameBrightness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "player/Player.h"
#include "shell/AccessOptions.h"
#include "shell/AnimatedFrame.h"
#include "shell/CameraEffects.h"
#include "shell/MainMenu.h"
#include "world/MapManager.h"

#include <string>

namespace quillmere::testing {
namespace {

/// The game's own content: the menu scene and the run scene's shell.
class ShellContentTest : public ShellTest {
protected:
    // The component types are registered before the records load and before a scene is built from
    // them, since content can only be turned into types the library already knows. The menu is
    // merely registered here; it is built when a test loads scene 0.
    ShellContentTest() : library_(QUILLMERE_SOURCE_DIR "/data") {
        // The asset root is global, so the previous one is remembered for the destructor to put
        // back.
        oldRoot_ = platform::AssetManager::Instance().root();
        platform::AssetManager::Instance().SetRoot(QUILLMERE_SOURCE_DIR "/assets");
        platform::ContentLibrary::SetInstance(&library_);
        RegisterEverything(library_);
        RegisterProgressComponents();
        RegisterShellComponents();
        library_.LoadRecords();
        engine_.RegisterScene(0, "menu", [this](platform::Scene& scene) { library_.BuildScene("menu", scene); });
        platform::UiEventSystem::Instance().Reset();
    }
    // The global instance pointer must be cleared because library_ is a member and dies with the
    // fixture. The focus is dropped for a similar reason, as it may refer to a control of this
    // test's scene.
    ~ShellContentTest() override {
        platform::UiEventSystem::Instance().Reset();
        platform::ContentLibrary::SetInstance(nullptr);
        platform::AssetManager::Instance().SetRoot(oldRoot_);
    }
    platform::GameObject* Find(const std::string& path) { return engine_.activeScene().Find(path); }
    // Pressing goes straight to the button component, so neither the layout nor anything lying in
    // front of the button matters. The assertion on a missing path leaves only this helper, and
    // the calling test carries on.
    void Click(const std::string& path) {
        platform::GameObject* object = Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<platform::Button>()->Press();
    }

    platform::ContentLibrary library_;
    std::string oldRoot_;
};

TEST_F(ShellContentTest, TheMenuOffersLevelsAndModesAndStartsARun) {
    engine_.LoadSceneNow(0);
    Run(2);
    ASSERT_NE(MainMenu::Instance(), nullptr);
    ASSERT_NE(Settings::Instance(), nullptr);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(AudioManager::Instance()->ambientPlayer->clip()->name(), "menu");
    const std::string title = MainMenu::Instance()->title->text;
    // The title is drawn at random between the two spellings, so both have to be accepted.
    EXPECT_TRUE(title == "Quillmere" || title == "Quilmerre");

    Click("MenuCanvas/Home/Buttons/Levels");
    EXPECT_TRUE(Find("MenuCanvas/Levels")->activeSelf());
    EXPECT_FALSE(Find("MenuCanvas/Home")->activeSelf());
    Run(1);
    // The expected texts come from the record itself and not from literals, so rewording a level
    // in the content does not break the test.
    EXPECT_EQ(Find("MenuCanvas/Levels/List/Choice_cottage/Label")->GetComponent<platform::Text>()->text,
              library_.FindRecord<Level>("cottage")->Name);
    Click("MenuCanvas/Levels/List/Choice_cottage");
    // Comparing addresses proves that the list button passes on the library's own record and not a
    // copy of it.
    EXPECT_EQ(MapManager::Instance()->choosedLvl, library_.FindRecord<Level>("cottage"));
    EXPECT_EQ(Find("MenuCanvas/Levels/LevelDescription")->GetComponent<platform::Text>()->text,
              library_.FindRecord<Level>("cottage")->Description);

    Click("MenuCanvas/Levels/Go");
    // The test ends with the change under way and does not wait for the run to load.
    EXPECT_TRUE(Settings::Instance()->changingScene());
    EXPECT_FALSE(Store().GetString("GameData").empty()) << "the progress is saved before the run";
}

TEST_F(ShellContentTest, MenuSettingsStoreVolumesAndTheResetAsksFirst) {
    engine_.LoadSceneNow(0);
    Run(2);
    Click("MenuCanvas/Home/Buttons/SettingsButton");
    platform::GameObject* global = Find("MenuCanvas/SettingsView/Settings/GlobalVolumeRow/GlobalVolume");
    ASSERT_NE(global, nullptr);
    // Nothing has been stored yet, so the slider shows the default of 0.8.
    EXPECT_FLOAT_EQ(global->GetComponent<platform::Slider>()->value(), 0.8f);
    global->GetComponent<platform::Slider>()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Store().GetFloat("globalVolume"), 0.25f);

    Click("MenuCanvas/SettingsView/Settings/ResetProgress");
    EXPECT_TRUE(Find("MenuCanvas/ConfirmReset")->activeSelf());
    // Declining must lead back to the settings view with the stored volume intact, which is why a
    // value other than the default was stored first.
    Click("MenuCanvas/ConfirmReset/Frame/No");
    EXPECT_TRUE(Find("MenuCanvas/SettingsView")->activeSelf());
    EXPECT_FLOAT_EQ(Store().GetFloat("globalVolume"), 0.25f) << "nothing was erased";
}

TEST_F(ShellContentTest, MenuIsReachableByKeysAlone) {
    engine_.LoadSceneNow(0);
    // The flag is set after the scene is built but before its first frame, which is early enough
    // for the intro to remove itself.
    Settings::PlayerIntro = true; // no intro in the way
    Run(3);
    platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
    // The walk starts at the control that the event system itself picks first, so the test also
    // fixes the menu's order: Levels first, then Modes below it.
    ui.SetFocus(ui.FirstSelectable());
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject().name(), "Levels");
    ui.Navigate(platform::MoveDirection::Down);
    EXPECT_EQ(ui.focused()->gameObject().name(), "Modes");
    ui.Submit();
    EXPECT_TRUE(Find("MenuCanvas/Modes")->activeSelf());
}

TEST_F(ShellContentTest, ThePauseSettingsTakeTheKeysFromThePauseMenuAndGiveThemBack) {
    // An empty scene with index 1 counts as a run, so the shell can be tested without building a
    // whole house around it.
    engine_.CreateEmptyScene(1, "run");
    platform::GameObject& shell = engine_.Instantiate(library_.GetTemplate("shell/RunShell"));
    Run(1);
    Settings::GamePause();
    Run(1);
    platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
    platform::GameObject* menu = shell.FindPath("PauseCanvas/PauseView/Menu");
    platform::GameObject* settings = shell.FindPath("PauseCanvas/PauseView/SettingsPanel");
    // Climbs from the focused control through its parents until it meets the panel. With nothing
    // focused the loop does not start and the answer is false.
    auto focusedUnder = [&](platform::GameObject* panel) {
        for (platform::GameObject* o = ui.focused() ? &ui.focused()->gameObject() : nullptr; o; o = o->parent()) {
            if (o == panel) return true;
        }
        return false;
    };
    // The button is activated through focus and submit, not pressed directly, because the test is
    // about where the focus goes when its own panel disappears.
    ui.SetFocus(shell.FindPath("PauseCanvas/PauseView/Menu/SettingsButton")->GetComponent<platform::Button>());
    ASSERT_TRUE(ui.Submit());
    Run(1);
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_FALSE(menu->activeSelf()) << "the pause menu would show through and keep its buttons in reach";
    // Eight steps down from the top of the page must not leave it at any point, whether the focus
    // stops at the last row or moves on within the page.
    for (int i = 0; i < 8; ++i) {
        ui.Navigate(platform::MoveDirection::Down);
        ASSERT_TRUE(focusedUnder(settings)) << "step " << i << ": " << ui.focused()->gameObject().Path();
    }
    // The last row holds Back and, beside it, the Accessibility page.
    if (ui.focused()->gameObject().name() == "AccessButton") ui.Navigate(platform::MoveDirection::Left);
    ASSERT_EQ(ui.focused()->gameObject().name(), "Back");
    ui.Submit();
    Run(1);
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
    // Hiding the settings page took the focused Back button away, so the next key press has to
    // find a control in the menu again.
    ui.Navigate(platform::MoveDirection::Down);
    EXPECT_TRUE(focusedUnder(menu));
    // Resumes the game, since the pause flag and the time scale are static and would otherwise
    // stay set.
    Settings::GamePause();
}

TEST_F(ShellContentTest, NoMenuPanelCoversTheTitle) {
    engine_.LoadSceneNow(0);
    Settings::PlayerIntro = true;
    Run(3);
    MainMenu* menu = MainMenu::Instance();
    ASSERT_NE(menu, nullptr);
    const SDL_FRect title = menu->title->gameObject().GetComponent<platform::UiRect>()->ScreenRect();
    // The backdrop's rectangle serves as the measure of the full screen.
    const SDL_FRect screen = Find("MenuCanvas/Backdrop")->GetComponent<platform::UiRect>()->ScreenRect();
    for (std::size_t i = 0; i < menu->panels.size(); ++i) {
        menu->OpenPanel(static_cast<int>(i));
        // The newly opened panel gets a frame before its rectangles are read.
        Run(1);
        // An explicit stack walks the panel and everything below it, without recursion.
        std::vector<const platform::GameObject*> open{menu->panels[i].get()};
        while (!open.empty()) {
            const platform::GameObject* object = open.back();
            open.pop_back();
            // An inactive object is dropped together with its whole subtree, since nothing under
            // it is drawn.
            if (!object->activeInHierarchy()) continue;
            // Children are pushed before the test for a graphic, so that a plain container without
            // one still has its contents checked.
            for (const auto& child : object->children()) open.push_back(child.get());
            if (!object->GetComponent<platform::UiGraphic>()) continue;
            const SDL_FRect r = object->GetComponent<platform::UiRect>()->ScreenRect();
            if (r.w >= screen.w && r.h >= screen.h) continue; // a modal's dimming backdrop
            // Two rectangles overlap when they do so on both axes. The comparisons are strict, so
            // touching edges do not count: with a title from x 100 to 300 and a panel starting at
            // 300, 300 < 300 is false.
            const bool overlaps = r.x < title.x + title.w && title.x < r.x + r.w && r.y < title.y + title.h &&
                                  title.y < r.y + r.h;
            EXPECT_FALSE(overlaps) << object->Path() << " covers the title";
        }
    }
}

// Played by keys or a gamepad, the highlight frame is the only sign of where
// the focus is: a tint alone does not show on the dark buttons.
TEST_F(ShellContentTest, EveryControlTheKeysReachShowsAFrameWhenFocused) {
    engine_.LoadSceneNow(0);
    Settings::PlayerIntro = true;
    Run(1);
    // Paths are collected and reported together at the end, so one failing run names all the
    // controls that need a frame.
    std::vector<std::string> missing;
    // Unlike the title check, this walk does not skip inactive objects, because panels that are
    // closed now can still be reached by keys later.
    auto check = [&](const platform::GameObject& root) {
        std::vector<const platform::GameObject*> open{&root};
        while (!open.empty()) {
            const platform::GameObject* object = open.back();
            open.pop_back();
            for (const auto& child : object->children()) open.push_back(child.get());
            if (!object->GetComponent<platform::Selectable>()) continue;
            const platform::UiRect* rect = object->GetComponent<platform::UiRect>();
            const platform::Canvas* canvas = rect ? rect->canvas() : nullptr;
            // A control is excused only if its canvas is known and not navigable. One without a
            // rectangle or canvas is still held to the rule.
            if (canvas && !canvas->navigable) continue; // touch buttons of the heads-up display
            const AnimatedFrame* frame = object->GetComponent<AnimatedFrame>();
            // Having the component is not enough: without a frame object assigned to it, nothing
            // would light up.
            if (!frame || !frame->frame) missing.push_back(object->Path());
        }
    };
    for (const auto& root : engine_.activeScene().roots()) check(*root);
    engine_.CreateEmptyScene(1, "run");
    // The run's interface is checked template by template from this list, so a new panel with
    // controls is covered only once its name is added here.
    for (const char* name : {"shell/RunShell", "hud/Hud", "hud/EndScreen", "panels/InventoryPanel",
                             "panels/VendingPanel", "locks/LockPanel"}) {
        check(engine_.Instantiate(library_.GetTemplate(name)));
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(ShellContentTest, RunShellPausesWithItsViewAndFiresTheOverlays) {
    engine_.CreateEmptyScene(1, "run");
    platform::GameObject& shell = engine_.Instantiate(library_.GetTemplate("shell/RunShell"));
    Run(1);
    // The shell's own PanelManager must be the registered instance, because the static pause calls
    // below reach the view through it.
    ASSERT_EQ(PanelManager::Instance(), shell.GetComponent<PanelManager>());
    Settings::GamePause();
    EXPECT_TRUE(shell.FindPath("PauseCanvas/PauseView")->activeSelf());
    shell.FindPath("PauseCanvas/PauseView/Menu/SettingsButton")->GetComponent<platform::Button>()->Press();
    EXPECT_TRUE(shell.FindPath("PauseCanvas/PauseView/SettingsPanel")->activeSelf());
    // Back returns to the pause menu, where Resume is found. Pressing Resume has to clear the
    // pause just as the pause action does.
    shell.FindPath("PauseCanvas/PauseView/SettingsPanel/Back")->GetComponent<platform::Button>()->Press();
    shell.FindPath("PauseCanvas/PauseView/Menu/Resume")->GetComponent<platform::Button>()->Press();
    EXPECT_FALSE(Settings::Pause);

    // The first argument picks the effect layer: 1 is HappyFace, 0 is Transition and 3 is Overlay.
    // The name is a parameter of that layer's animator and need not match the resulting state, as
    // HappyDay leads to "scare".
    VisualEffects::TriggerEffect(1, "HappyDay");
    VisualEffects::TriggerEffect(0, "full");
    VisualEffects::BoolEffect(3, "Overlay", true);
    // The animators need frames to act on a trigger or flag, so their states are read only after
    // stepping.
    Run(2);
    auto state = [&](const std::string& path) {
        return shell.FindPath("Overlays/Effects/" + path)->GetComponent<platform::Animator>()->currentState();
    };
    EXPECT_EQ(state("HappyFace"), "scare");
    EXPECT_EQ(state("Transition"), "full");
    EXPECT_EQ(state("Overlay"), "on");
    // A flag holds its state until it is cleared, so the overlay needs this second call to go off.
    VisualEffects::BoolEffect(3, "Overlay", false);
    Run(2);
    EXPECT_EQ(state("Overlay"), "off");

    VisualEffects::MirrorCircle(0.25f);
    platform::Animator* circle = shell.FindPath("Overlays/MirrorCircle")->GetComponent<platform::Animator>();
    EXPECT_FLOAT_EQ(circle->speed, 0.25f);
    VisualEffects::Vignette(true);
    EXPECT_TRUE(shell.FindPath("Overlays/Vignette")->activeSelf());
}

TEST_F(ShellContentTest, ReducedFlashesKeepTheFlashLayersOffAndCalmTheShakes) {
    engine_.CreateEmptyScene(1, "run");
    platform::GameObject& shell = engine_.Instantiate(library_.GetTemplate("shell/RunShell"));
    // Checking that the layer starts on shows that the option is what turns it off.
    EXPECT_TRUE(shell.FindPath("Overlays/Effects/HappyFace/Flash")->activeSelf());
    VisualEffects::SetReduceFlashes(true);
    EXPECT_FALSE(shell.FindPath("Overlays/Effects/HappyFace/Flash")->activeSelf());
    EXPECT_FALSE(shell.FindPath("Overlays/Effects/Pope/Flash")->activeSelf());
    EXPECT_LT(platform::Camera2D::shakeScale(), 1.0f);
    // The tint is requested with an opacity of 0.9, but with reduced flashes it may reach at most
    // 0.35. The cap is applied at once, as no frame runs in between.
    VisualEffects::Panel(glm::vec4(1, 0, 0, 0.9f));
    EXPECT_LE(shell.FindPath("Overlays/Tint")->GetComponent<platform::Image>()->color.a, 0.35f);
}

TEST_F(ShellContentTest, TheRunCameraShakesWhenTheRunEnds) {
    platform::Scene& menu = engine_.CreateEmptyScene(0, "menu");
    // The chosen level has to be in place before the run scene loads, since the run is built
    // around it. It is put on a MapManager in the menu scene, as in the real game.
    menu.CreateObject("MapManager").AddComponent<MapManager>().choosedLvl = library_.FindRecord<Level>("cottage");
    // The full run scene is registered only here, as the other tests make do with the shell
    // templates.
    engine_.RegisterScene(1, "run", [this](platform::Scene& scene) { library_.BuildScene("run", scene); });
    engine_.LoadSceneNow(1);
    Run(2);
    CameraEffects* camera = CameraEffects::Instance();
    ASSERT_NE(camera, nullptr) << "the run's follow camera carries the camera effects";
    // The shake must act on the camera that draws the scene; on another one it would run without
    // being seen.
    ASSERT_EQ(camera->cam, platform::Camera2D::Main());

    ASSERT_NE(Player::Instance(), nullptr);
    Player::Instance()->Die();
    EXPECT_TRUE(camera->shaking);
    EXPECT_FLOAT_EQ(camera->cam->amplitudeGain, 9.0f);
    EXPECT_FLOAT_EQ(camera->cam->frequencyGain, 12.0f);
    // By 2.2 s the shake must have ended and its amplitude must be back at zero, or the picture
    // would keep trembling.
    Run(110); // 2.2 s
    EXPECT_FALSE(camera->shaking);
    EXPECT_FLOAT_EQ(camera->cam->amplitudeGain, 0.0f);
}

TEST_F(ShellContentTest, EveryLevelPlaysAnAmbientTrackThatNoMonsterUses) {
    engine_.CreateEmptyScene(0, "menu");
    AudioManager* audio = engine_.Instantiate(library_.GetTemplate("shell/Audio")).GetComponent<AudioManager>();
    ASSERT_NE(audio, nullptr);
    // Guards the fixed indexes 1 and 7 used below.
    ASSERT_GT(audio->musicList.size(), 7u);
    // A hunt and the Watcher switch to track 1 and the Host to 7: a level
    // whose own music is one of them would give no warning.
    const std::string chase = audio->musicList[1].asset->name();
    const std::string boss = audio->musicList[7].asset->name();
    for (const Level* level : library_.Records<Level>()) {
        const std::string id = library_.IdOf(level);
        // The two range checks are assertions because the index is used right after them. The
        // comparisons that follow are expectations, so the remaining levels are still checked
        // after a clash.
        ASSERT_GE(level->ambientIndex, 0) << id;
        ASSERT_LT(level->ambientIndex, static_cast<int>(audio->musicList.size())) << id;
        const std::string track = audio->musicList[static_cast<std::size_t>(level->ambientIndex)].asset->name();
        // Names are compared and not indexes, because two entries of the list may hold the same
        // track under different numbers.
        EXPECT_NE(track, chase) << id;
        EXPECT_NE(track, boss) << id;
    }
}

TEST_F(ShellContentTest, LeavingAChoiceViewForgetsTheChoice) {
    engine_.LoadSceneNow(0);
    Run(2);
    // A mode chosen, then a level: the mode view still named the mode, and
    // its Go button started the level alone.
    Click("MenuCanvas/Home/Buttons/Modes");
    // The mode view is left by its Back button and the level view by Cancel, so both ways out are
    // shown to drop the choice.
    Click("MenuCanvas/Modes/List/Choice_story");
    Click("MenuCanvas/Modes/Back");
    Click("MenuCanvas/Home/Buttons/Levels");
    Click("MenuCanvas/Levels/List/Choice_cottage");
    platform::UiEventSystem::Instance().Cancel(); // Escape leads home like Back
    EXPECT_TRUE(Find("MenuCanvas/Home")->activeSelf());
    Click("MenuCanvas/Home/Buttons/Modes");
    EXPECT_EQ(Find("MenuCanvas/Modes/ModeName")->GetComponent<platform::Text>()->text, "choose your furniture");
    // With both choices forgotten, Go has nothing to start, so no scene change may begin and the
    // map must hold neither a level nor a mode.
    Click("MenuCanvas/Modes/Go");
    EXPECT_FALSE(Settings::Instance()->changingScene());
    EXPECT_EQ(MapManager::Instance()->choosedLvl, nullptr);
    EXPECT_EQ(MapManager::Instance()->currentMode, nullptr);
}

TEST_F(ShellContentTest, ARunPausesByTouchAndThePauseButtonIsNoKeyTarget) {
    engine_.CreateEmptyScene(1, "run");
    platform::GameObject& shell = engine_.Instantiate(library_.GetTemplate("shell/RunShell"));
    Run(1);
    platform::UiEventSystem& ui = platform::UiEventSystem::Instance();
    // The movement keys must not give the pause button the focus, or the
    // interact key (Space, also a submit key) would pause the game.
    EXPECT_FALSE(ui.Navigate(platform::MoveDirection::Down));
    EXPECT_EQ(ui.focused(), nullptr);

    const glm::vec2 corner(972.0f, 112.0f); // top right, beside the house map
    // The hit test must find the button first, otherwise the press below would prove nothing about
    // it.
    ASSERT_EQ(ui.Raycast(corner), shell.FindPath("PauseButtonCanvas/PauseButton"));
    // Press and release at the same point make a click that passes through the real hit test,
    // unlike the direct Press used elsewhere.
    ui.PointerDown(corner, 0);
    ui.PointerUp(corner, 0);
    EXPECT_TRUE(Settings::Pause);
    EXPECT_TRUE(shell.FindPath("PauseCanvas/PauseView")->activeSelf());
    EXPECT_NE(ui.Raycast(corner), shell.FindPath("PauseButtonCanvas/PauseButton")) << "the pause view covers it";
    // Once paused, the pause view does take the keys. Its first control is Resume, so a single
    // submit returns to the game.
    ui.SetFocus(ui.FirstSelectable());
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject().name(), "Resume");
    ui.Submit();
    EXPECT_FALSE(Settings::Pause);
}

TEST_F(ShellContentTest, TheAccessibilityPageSetsEachOptionAtOnceFromTheMenuAndThePause) {
    // The menu: Settings, then its Accessibility page, and back.
    engine_.LoadSceneNow(0);
    Run(2);
    Click("MenuCanvas/Home/Buttons/SettingsButton");
    Click("MenuCanvas/SettingsView/AccessButton");
    ASSERT_TRUE(Find("MenuCanvas/AccessView")->activeInHierarchy());
    EXPECT_FALSE(Find("MenuCanvas/SettingsView")->activeInHierarchy());
    // Shared path prefix of the page's rows, ending in a slash so that a row name can be appended
    // directly.
    const std::string page = "MenuCanvas/AccessView/AccessPanel/";
    auto* captions = Find(page + "CaptionsRow/Captions")->GetComponent<platform::Toggle>();
    auto* rumble = Find(page + "RumbleRow/Rumble")->GetComponent<platform::Toggle>();
    EXPECT_FALSE(captions->isOn());
    EXPECT_TRUE(rumble->isOn()) << "the stored defaults show";
    // Both toggles are moved away from their defaults, so neither of the checks below can pass on
    // an unchanged value.
    captions->SetIsOn(true);
    rumble->SetIsOn(false);
    EXPECT_TRUE(AccessOptions::captions());
    EXPECT_FALSE(AccessOptions::rumble());
    auto* size = Find(page + "TextSizeRow/TextSize/Label")->GetComponent<platform::Text>();
    EXPECT_EQ(size->text, "100%");
    // The button steps through three sizes: one click goes from 100% to 125%, the second reaches
    // the largest, and the third wraps round to 100%.
    Click(page + "TextSizeRow/TextSize");
    EXPECT_EQ(size->text, "125%");
    EXPECT_FLOAT_EQ(platform::Canvas::interfaceScale(), 1.25f) << "applied at once";
    Click(page + "TextSizeRow/TextSize");
    Click(page + "TextSizeRow/TextSize");
    EXPECT_EQ(size->text, "100%") << "round to the first size after the largest";
    Find(page + "BrightnessRow/Brightness")->GetComponent<platform::Slider>()->SetValue(0.3f);
    EXPECT_FLOAT_EQ(platform::FrameBrightness::value(), 0.3f);
    Click("MenuCanvas/AccessView/Back");
    EXPECT_TRUE(Find("MenuCanvas/SettingsView")->activeInHierarchy());
    // The fallback of -1 lies outside what is expected, so a key that was not written cannot pass
    // for the stored 0.3.
    EXPECT_FLOAT_EQ(Store().GetFloat(AccessOptions::kBrightnessKey, -1.0f), 0.3f);

    // The pause view of a run shows what the menu set, and changes it too.
    engine_.CreateEmptyScene(1, "run");
    // The run's page is a separate set of controls in a new scene, so it can show the menu's
    // choices only by reading the shared options.
    platform::GameObject& shell = engine_.Instantiate(library_.GetTemplate("shell/RunShell"));
    Run(1);
    Settings::GamePause();
    Run(1);
    shell.FindPath("PauseCanvas/PauseView/Menu/SettingsButton")->GetComponent<platform::Button>()->Press();
    shell.FindPath("PauseCanvas/PauseView/SettingsPanel/AccessButton")->GetComponent<platform::Button>()->Press();
    platform::GameObject* view = shell.FindPath("PauseCanvas/PauseView/AccessView");
    ASSERT_TRUE(view->activeInHierarchy());
    EXPECT_FALSE(shell.FindPath("PauseCanvas/PauseView/SettingsPanel")->activeSelf());
    EXPECT_TRUE(view->FindPath("AccessPanel/CaptionsRow/Captions")->GetComponent<platform::Toggle>()->isOn());
    EXPECT_FLOAT_EQ(view->FindPath("AccessPanel/BrightnessRow/Brightness")->GetComponent<platform::Slider>()->value(), 0.3f);
    // Switching captions off again proves that the pause page writes the shared options as well as
    // reading them.
    view->FindPath("AccessPanel/CaptionsRow/Captions")->GetComponent<platform::Toggle>()->SetIsOn(false);
    EXPECT_FALSE(AccessOptions::captions());
    view->FindPath("Back")->GetComponent<platform::Button>()->Press();
    EXPECT_TRUE(shell.FindPath("PauseCanvas/PauseView/SettingsPanel")->activeSelf());
    EXPECT_FALSE(view->activeSelf());
    // Pause, interface scale and brightness are process-wide, so they are put back here and do not
    // carry over into later tests.
    Settings::GamePause();
    platform::Canvas::SetInterfaceScale(1.0f);
    platform::FrameBrightness::Set(platform::FrameBrightness::kNeutral);
}

} // namespace
} // namespace quillmere::testing
