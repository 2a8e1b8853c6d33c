/*
 * These tests cover how the game pauses and resumes, changes scene, saves, reacts to losing focus,
 * and loads or stores its options. A pause shows up in three places that must agree: the static
 * pause flag, the time scale and the visible panels. The base fixture builds nothing by itself; a
 * test calls BuildShell, or the scene-change fixture does so whenever its run scene loads. Saves
 * and options are checked through the store, so stored values have to be written before the
 * Settings object that reads them is made.
 */
#include "EffectChannels.h"
#include "ShellFixture.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "progress/Data.h"

namespace quillmere::testing {
namespace {

using platform::Time;

/// A run-like scene with Settings, a PanelManager with an inventory panel and a pause view.
class SettingsTest : public ShellTest {
protected:
    // Each call overwrites the fixture's pointers, so after a scene reload they refer to the new
    // objects and no longer to the destroyed ones.
    void BuildShell() {
        inventory_ = &Obj("Inventory");
        pauseView_ = &Obj("PauseView");
        inventory_->SetActive(false);
        pauseView_->SetActive(false);
        panels_ = &Make<PanelManager>("Panels", [&](PanelManager& p) {
            p.panels.emplace_back(inventory_);
            p.pausePanel.Set(pauseView_);
        });
        settings_ = &Make<Settings>("Settings");
    }
    void OpenInventory() { // what the player's inventory action does
        panels_->SwitchPanel(0);
        // The panel is switched first and its new state becomes the pause request: opening asks
        // for a pause and closing asks to resume, in both cases without the pause view.
        Settings::GamePause(panels_->PanelActive(0), false);
    }

    platform::GameObject* inventory_ = nullptr;
    platform::GameObject* pauseView_ = nullptr;
    PanelManager* panels_ = nullptr;
    Settings* settings_ = nullptr;
};

// Called without arguments, GamePause works as a toggle on the current state and takes the pause
// view with it.
TEST_F(SettingsTest, PauseActionTwiceReturnsToRunning) {
    BuildShell();
    Settings::GamePause();
    EXPECT_TRUE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(pauseView_->activeSelf());
    Settings::GamePause();
    EXPECT_FALSE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(pauseView_->activeSelf());
}

TEST_F(SettingsTest, InventoryPausesWithoutThePauseViewAndPauseActionResumes) {
    BuildShell();
    OpenInventory();
    EXPECT_TRUE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(inventory_->activeSelf());
    EXPECT_FALSE(pauseView_->activeSelf());

    OpenInventory(); // closing it resumes
    EXPECT_FALSE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(inventory_->activeSelf());

    OpenInventory();
    // The game is already paused by the inventory, so the toggle resumes and closes the inventory
    // instead of putting the pause view on top of it.
    Settings::GamePause(); // the pause action while the inventory is open
    EXPECT_FALSE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(inventory_->activeSelf());
    EXPECT_FALSE(pauseView_->activeSelf());
}

// The first argument sets the state outright and the second says whether a pause brings up the
// view. The same pause is made with and without it to separate the two effects.
TEST_F(SettingsTest, ExplicitPauseShowsTheViewOnlyWithPanelAndResumingHidesEverything) {
    BuildShell();
    Settings::GamePause(true, true);
    EXPECT_TRUE(pauseView_->activeSelf());
    Settings::GamePause(false, true);
    EXPECT_FALSE(pauseView_->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Settings::GamePause(true, false);
    EXPECT_FALSE(pauseView_->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

// Escape on the pause view's settings page resumes; the next pause must
// open on the menu again, not on that page with Resume and Back hidden.
TEST_F(SettingsTest, ThePauseViewAlwaysOpensOnItsMenu) {
    // The shell is built by hand here because BuildShell adds no sub-panels. The settings page
    // becomes index 0 and starts hidden, while the menu becomes index 1 and starts shown.
    platform::GameObject& view = Obj("PauseView");
    platform::GameObject& settingsPage = Obj("SettingsPanel", &view);
    platform::GameObject& menu = Obj("Menu", &view);
    settingsPage.SetActive(false);
    view.SetActive(false);
    Make<PanelManager>("Panels", [&](PanelManager& p) {
        p.pausePanel.Set(&view);
        p.pausePanels.emplace_back(&settingsPage);
        p.pausePanels.emplace_back(&menu);
    });
    Make<Settings>("Settings");

    Settings::GamePause();
    PanelManager::Instance()->SwitchPausePanel(0); // "Settings"
    ASSERT_TRUE(settingsPage.activeSelf());
    ASSERT_FALSE(menu.activeSelf());
    Settings::GamePause(); // Escape on the settings page
    EXPECT_FALSE(view.activeSelf());

    // Resuming left the settings page as the chosen sub-panel, so this pause has to select the
    // menu again and not merely show the view.
    Settings::GamePause();
    EXPECT_TRUE(view.activeSelf());
    EXPECT_TRUE(menu.activeSelf());
    EXPECT_FALSE(settingsPage.activeSelf());
}

class SceneChangeTest : public SettingsTest {
protected:
    // The menu scene is loaded first so that the progress managers exist before the run starts.
    // They outlive that scene, as the quitting test still reaches Economy from scene 1.
    SceneChangeTest() {
        // Scene 0 holds the managers a save needs; scene 1 is a run with its shell.
        engine_.RegisterScene(0, "menu", [this](platform::Scene&) { MakeProgressManagers(); });
        engine_.RegisterScene(1, "run", [this](platform::Scene&) { BuildShell(); });
        engine_.LoadSceneNow(0);
        engine_.LoadSceneNow(1);
    }
};

TEST_F(SceneChangeTest, ChangeSceneWhilePausedSavesWaitsARealSecondAndStartsTheClock) {
    Settings::GamePause();
    ASSERT_EQ(Time::timeScale(), 0.0f);
    settings_->ChangeScene(0);
    EXPECT_FALSE(Store().GetString("GameData").empty()) << "saved before the overlay plays";
    EXPECT_TRUE(settings_->changingScene());

    Run(45); // 0.9 s of real time: still here, clock still stopped
    EXPECT_EQ(engine_.activeSceneIndex(), 1);
    EXPECT_TRUE(Settings::Pause);

    Run(10);
    EXPECT_EQ(engine_.activeSceneIndex(), 0);
    // The pause flag and the time scale are static and would carry over, so the change of scene
    // has to clear both or the menu would start frozen.
    EXPECT_FALSE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Quitting at any moment (the window closed on the end screen, SIGTERM)
// saves what a scene change would.
TEST_F(SceneChangeTest, QuittingSavesWhatASceneChangeWould) {
    Economy::Instance()->AddSalt(500);
    EXPECT_EQ(Store().GetString(Data::kGameDataKey), "");
    engine_.SendApplicationQuit();
    // Reading the record back as GameData shows that the quit wrote a complete save holding the
    // 500 just added, and not merely some text under the key.
    std::optional<GameData> saved = Data::Get<GameData>();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->shadowSalt, 500);
}

// This variant skips the one-second wait, so a single frame is enough to arrive, yet it still
// saves and clears the pause.
TEST_F(SceneChangeTest, ChangeSceneInstantStartsTheNextSceneWithTheClockRunning) {
    Settings::GamePause();
    settings_->ChangeSceneInstant(0);
    Run(1);
    EXPECT_EQ(engine_.activeSceneIndex(), 0);
    EXPECT_FALSE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Store().GetString("GameData").empty());
}

TEST_F(SceneChangeTest, RestartReloadsTheActiveSceneAndSecondRequestsAreIgnored) {
    // A handle to the old Settings is taken first, because BuildShell overwrites settings_ during
    // the reload. Its turning false proves that the scene was really rebuilt.
    platform::Handle<Settings> before = settings_->handle<Settings>();
    settings_->RestartScene();
    // Had this request replaced the restart, the active scene would be 0 after the 1.2 s run
    // below.
    settings_->ChangeScene(0); // a second click while loading
    Run(60);
    EXPECT_EQ(engine_.activeSceneIndex(), 1);
    EXPECT_FALSE(before);
    EXPECT_EQ(Settings::Instance(), settings_);
}

// Regaining the focus undoes the silence but not the pause, so the game does not run on before the
// player is ready.
TEST_F(SceneChangeTest, LosingFocusDuringARunPausesWithTheViewSavesAndFallsSilent) {
    Settings::OnApplicationFocus(false);
    EXPECT_TRUE(Settings::Pause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(pauseView_->activeSelf());
    EXPECT_FALSE(Store().GetString("GameData").empty());
    EXPECT_TRUE(device_.IsAllPaused());

    Settings::OnApplicationFocus(true);
    EXPECT_FALSE(device_.IsAllPaused());
    EXPECT_TRUE(Settings::Pause) << "the player resumes from the pause view";
}

TEST_F(SceneChangeTest, LosingFocusAgainWhilePausedDoesNotReopenThePauseView) {
    AudioManager& audio = MakeAudio();
    // The pause view gets an entry clip that can be counted by name, since reopening an already
    // open view would otherwise leave no trace.
    panels_->pausePanelEntryClip = {"s5", audio.soundEffects[5].asset};
    const auto entrySounds = [&audio] { return ChannelsPlaying(audio, "s5"); };
    Settings::OnApplicationFocus(false);
    Settings::OnApplicationFocus(true);
    Settings::OnApplicationFocus(false);
    EXPECT_TRUE(pauseView_->activeSelf());
    EXPECT_EQ(entrySounds(), 1) << "one entry sound, from the first pause";
    // Focus is given back so that the sound is not left held when the test ends.
    Settings::OnApplicationFocus(true);
}

TEST_F(SettingsTest, LosingFocusInTheMenuOnlyHoldsTheSound) {
    // Scene index 0 is the menu, where there is no run to pause. The shell is still built, so a
    // pause view exists that could wrongly open.
    engine_.CreateEmptyScene(0, "menu");
    BuildShell();
    Settings::OnApplicationFocus(false);
    EXPECT_FALSE(Settings::Pause);
    EXPECT_TRUE(device_.IsAllPaused());
    Settings::OnApplicationFocus(true);
}

// The audible ambient volume is the product of global and ambient volume: 0.5 x 0.8 = 0.4 at
// start, and 0.25 x 0.8 = 0.2 after the slider moves. Nothing is stored for the other two volumes,
// so 0.8 and 1.0 are their defaults.
TEST_F(SettingsTest, VolumesLoadIntoSlidersAndSlidersStoreWhatTheyAreMovedTo) {
    Store().SetFloat("globalVolume", 0.5f);
    AudioManager& audio = MakeAudio();
    platform::Slider* global = nullptr;
    settings_ = &Make<Settings>("Settings", [&](Settings& s) {
        global = &Obj("Global").AddComponent<platform::Slider>();
        // The handler is wired as a scene would do it, so that moving the slider alone must reach
        // both the store and the audio.
        global->onValueChanged.push_back([&s](float) { s.ChangeGlobalVolume(); });
        s.globalVolumeSlider.Set(global);
    });
    Run(1);
    EXPECT_FLOAT_EQ(audio.globalVolume, 0.5f);
    EXPECT_FLOAT_EQ(audio.ambientVolume, 0.8f);
    EXPECT_FLOAT_EQ(audio.sfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(global->value(), 0.5f);
    EXPECT_FLOAT_EQ(audio.ambientPlayer->volume(), 0.5f * 0.8f);

    global->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Store().GetFloat("globalVolume"), 0.25f);
    EXPECT_FLOAT_EQ(audio.ambientPlayer->volume(), 0.25f * 0.8f);
}

TEST_F(SettingsTest, TogglesStoreTheirStateAndIgnoreReentry) {
    MakeAudio();
    platform::Toggle* vsync = nullptr;
    platform::Toggle* mobile = nullptr;
    settings_ = &Make<Settings>("Settings", [&](Settings& s) {
        vsync = &Obj("VSync").AddComponent<platform::Toggle>();
        mobile = &Obj("Mobile").AddComponent<platform::Toggle>();
        vsync->onValueChanged.push_back([&s](bool) { s.VSyncToogle(); });
        mobile->onValueChanged.push_back([&s](bool) { s.ShowMobileInputsToggle(); });
        s.vSyncToogle.Set(vsync);
        s.mobileInputsToogle.Set(mobile);
    });
    Run(1);
    EXPECT_TRUE(vsync->isOn()) << "shows the platform's vsync";
    EXPECT_FALSE(Store().HasKey("vsync")) << "setting the controls at start is not a change";
    vsync->SetIsOn(false);
    EXPECT_EQ(platform::Application::vSyncCount(), 0);
    // The fallback is the opposite of the expected value, so false can come only from the store.
    // The mobile controls check below uses the same trick with false.
    EXPECT_FALSE(Data::GetBool("vsync", true));

    settings_->isToggling = true; // a handler is running: a change from inside it does nothing
    mobile->SetIsOn(true);
    EXPECT_FALSE(Store().HasKey("showMobileControls"));
    settings_->isToggling = false;
    // The ignored change left the control itself on, so it is switched off first to make switching
    // it on a real change.
    mobile->SetIsOn(false);
    mobile->SetIsOn(true);
    EXPECT_TRUE(Data::GetBool("showMobileControls", false));
    EXPECT_TRUE(settings_->showMobileControls);
}

// The override and the stored value are set before the shell is built, because Settings takes them
// up at start. The test runs no frame of its own before checking.
TEST_F(SettingsTest, LaunchReadsMobileControlsAndRestoresTheStoredVsync) {
    platform::Application::SetMobileOverride(true);
    Data::SetBool("vsync", false);
    BuildShell();
    EXPECT_TRUE(settings_->showMobileControls);
    EXPECT_FALSE(settings_->vsync);
    EXPECT_EQ(platform::Application::vSyncCount(), 0);
}

TEST_F(SettingsTest, TheFirstSettingsOfASceneIsKept) {
    BuildShell();
    // A handle is kept because the second object is destroyed within the next frame, and a plain
    // reference could not be tested after that.
    platform::Handle<Settings> second = Make<Settings>("Second").handle<Settings>();
    Run(1);
    EXPECT_EQ(Settings::Instance(), settings_);
    EXPECT_FALSE(second) << "the newcomer is destroyed";
}

} // namespace
} // namespace quillmere::testing
