/*
 * Applies and stores the user's options, holds the pause and carries out scene changes. Awake
 * claims the instance and reads the stored toggles; Start loads the volumes into AudioManager and
 * moves the controls to match. From then on each control's handler passes its new value to the
 * system and the store. Pause and PlayerIntro are static and outlive the scene's instance, while
 * changingScene_ belongs to the instance and holds off a second ChangeScene and the pause on lost
 * focus.
 */
#include "shell/Settings.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/Scene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/Application.h"
#include "progress/Data.h"
#include "shell/AccessOptions.h"
#include "shell/AudioManager.h"
#include "shell/PanelManager.h"
#include "shell/Values.h"
#include "shell/VisualEffects.h"

namespace quillmere {

bool Settings::Pause = false;
bool Settings::PlayerIntro = false;

namespace {

/// The click of toggles.
constexpr int kClickSound = 0;

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(kClickSound);
}

void ShowPauseView(bool show) {
    if (PanelManager* panels = PanelManager::Instance()) panels->TooglePausePanel(show);
}

} // namespace

Settings* Settings::Instance() { return Single::Get(); }

void Settings::Describe(platform::FieldSet<Settings>& f) {
    f.Add("globalVolumeSlider", &Settings::globalVolumeSlider)
        .Add("ambientVolumeSlider", &Settings::ambientVolumeSlider)
        .Add("sfxVolumeSlider", &Settings::sfxVolumeSlider)
        .Add("vSyncToogle", &Settings::vSyncToogle)
        .Add("mobileInputsToogle", &Settings::mobileInputsToogle)
        .Add("reduceFlashesToogle", &Settings::reduceFlashesToogle)
        .Add("loadingWait", &Settings::loadingWait);
}

void Settings::Awake() {
    if (!Single::Claim(*this)) return;
    AccessOptions::ApplyStored();
    // The platform supplies only the default. A stored choice wins, so a phone can hide the
    // controls and a desktop can show them.
    showMobileControls = Data::GetBool(Data::kShowMobileControlsKey, platform::Application::isMobile());
    // The stored vertical-sync choice is applied again at launch (and kept
    // on every scene change); without one the platform's setting stands.
    if (platform::PrefsStore::Instance().HasKey(Data::kVsyncKey)) {
        vsync = Data::GetBool(Data::kVsyncKey, true);
        platform::Application::SetVSyncCount(vsync ? 1 : 0);
    } else {
        // Nothing is stored on this path; vsync only mirrors the platform, with any count other
        // than 0 read as on.
        vsync = platform::Application::vSyncCount() != 0;
    }
    platform::Application::SetTargetFrameRate(platform::Application::isMobile() ? platform::Application::refreshRate()
                                                                                : -1);
}

void Settings::Start() {
    // An instance that is not the live one must not load volumes or move controls.
    if (Single::Get() != this) return;
    audioManager = AudioManager::Instance();
    // Has to come before the sliders are set: a slider that moves runs its handler, which copies
    // the slider's value into the audio manager and stores it.
    LoadPrefs();
    if (audioManager) {
        // A slider whose value changes runs its handler, which applies the
        // volumes; apply them once more for sliders that did not move.
        if (globalVolumeSlider) globalVolumeSlider->SetValue(audioManager->globalVolume);
        if (ambientVolumeSlider) ambientVolumeSlider->SetValue(audioManager->ambientVolume);
        if (sfxVolumeSlider) sfxVolumeSlider->SetValue(audioManager->sfxVolume);
        audioManager->UpdateVolume();
    }
    isToggling = true; // setting the controls from the store is not a change by the player
    if (mobileInputsToogle) mobileInputsToogle->SetIsOn(showMobileControls);
    if (vSyncToogle) vSyncToogle->SetIsOn(vsync);
    if (reduceFlashesToogle) reduceFlashesToogle->SetIsOn(VisualEffects::reduceFlashes());
    isToggling = false;
}

// A volume that was never stored takes its default from Values.
void Settings::LoadPrefs() {
    if (!audioManager) return;
    const platform::PrefsStore& store = platform::PrefsStore::Instance();
    audioManager->globalVolume = store.GetFloat(Data::kGlobalVolumeKey, Values::globalVolume);
    audioManager->ambientVolume = store.GetFloat(Data::kAmbientVolumeKey, Values::ambientVolume);
    audioManager->sfxVolume = store.GetFloat(Data::kSfxVolumeKey, Values::sfxVolume);
}

void Settings::ResetToDefalut() {
    platform::PrefsStore& store = platform::PrefsStore::Instance();
    store.SetFloat(Data::kGlobalVolumeKey, Values::globalVolume);
    store.SetFloat(Data::kAmbientVolumeKey, Values::ambientVolume);
    store.SetFloat(Data::kSfxVolumeKey, Values::sfxVolume);
}

// The three volume handlers work alike: read the slider, apply the value, store it. Without an
// audio manager or a slider they return early and the stored value stays.
void Settings::ChangeGlobalVolume() {
    if (!audioManager || !globalVolumeSlider) return;
    audioManager->globalVolume = globalVolumeSlider->value();
    audioManager->UpdateVolume();
    platform::PrefsStore::Instance().SetFloat(Data::kGlobalVolumeKey, audioManager->globalVolume);
}

void Settings::ChangeAmbientVolume() {
    if (!audioManager || !ambientVolumeSlider) return;
    audioManager->ambientVolume = ambientVolumeSlider->value();
    audioManager->UpdateVolume();
    platform::PrefsStore::Instance().SetFloat(Data::kAmbientVolumeKey, audioManager->ambientVolume);
}

void Settings::ChangeSfxVolume() {
    if (!audioManager || !sfxVolumeSlider) return;
    audioManager->sfxVolume = sfxVolumeSlider->value();
    audioManager->UpdateVolume();
    platform::PrefsStore::Instance().SetFloat(Data::kSfxVolumeKey, audioManager->sfxVolume);
}

// The toggle handlers share one guard. Start raises it while it sets the controls, and each
// handler raises it during its own work, so a change event fired meanwhile is dropped: no second
// store and no click.
void Settings::VSyncToogle() {
    if (isToggling || !vSyncToogle) return;
    isToggling = true;
    vsync = vSyncToogle->isOn();
    platform::Application::SetVSyncCount(vsync ? 1 : 0);
    Data::SetBool(Data::kVsyncKey, vsync);
    PlayClick();
    isToggling = false;
}

void Settings::ShowMobileInputsToggle() {
    if (isToggling || !mobileInputsToogle) return;
    isToggling = true;
    showMobileControls = mobileInputsToogle->isOn();
    Data::SetBool(Data::kShowMobileControlsKey, showMobileControls);
    PlayClick();
    isToggling = false;
}

void Settings::ReduceFlashesToggle() {
    if (isToggling || !reduceFlashesToogle) return;
    isToggling = true;
    AccessOptions::SetReduceFlashes(reduceFlashesToogle->isOn());
    PlayClick();
    isToggling = false;
}

// Two calls from a running game take Pause from false to true and back, and the time scale from 1
// to 0 and back to 1, with the pause view opened and then hidden.
void Settings::GamePause() {
    const bool wasPaused = Pause;
    Pause = !Pause;
    if (wasPaused) {
        platform::Time::SetTimeScale(1.0f);
        ShowPauseView(false);
    } else {
        platform::Time::SetTimeScale(0.0f);
        ShowPauseView(true);
    }
}

void Settings::GamePause(bool state, bool withPanel) {
    Pause = state;
    if (state) {
        platform::Time::SetTimeScale(0.0f);
        // Without withPanel the open panels stay as they are, because TooglePausePanel would close
        // them.
        if (withPanel) ShowPauseView(true);
    } else {
        platform::Time::SetTimeScale(1.0f);
        ShowPauseView(false);
    }
}

void Settings::OnApplicationFocus(bool focused) {
    platform::AudioDevice* device = platform::AudioDevice::Current();
    if (focused) {
        // The game stays paused with its pause view: the player resumes it.
        if (device) device->ResumeAll();
        return;
    }
    // Done before the returns below, so the sound also holds in the menu and during a scene
    // change.
    if (device) device->PauseAll();
    Settings* live = Single::Get();
    // A change under way has already saved, and its Loading sequence would lift the pause again.
    if (!live || live->changingScene_) return;
    if (platform::Engine::Current().activeSceneIndex() != kRunScene) return;
    // Already showing the pause view: opening it again would only replay its
    // entry sound for when the player comes back.
    if (!PauseViewShown()) GamePause(true, true);
    // Saves even when the game was paused already, since a phone may end an app in the background
    // without a quit call.
    live->SaveProgress();
}

// Pause alone does not answer this: GamePause(true, false) stops the game without the view, and
// losing the focus must then still open it.
bool Settings::PauseViewShown() {
    const PanelManager* panels = PanelManager::Instance();
    const platform::GameObject* view = panels ? panels->pausePanel.get() : nullptr;
    return Pause && view && view->activeSelf();
}

void Settings::OnApplicationQuit() {
    // The live instance of the scene being left saves once, as leaving it
    // for another scene would; closing the store then flushes it, once.
    if (Single::Get() == this) Data::Save();
}

void Settings::SaveProgress() {
    Data::Save();
    platform::PrefsStore::Instance().Flush();
}

void Settings::ChangeScene(int index) {
    // Once raised, the flag stays up for the rest of this instance's life, so pressing a button
    // twice saves once and starts one sequence.
    if (changingScene_) return;
    // Saved before the wait, so progress does not depend on the overlay running to its end.
    SaveProgress();
    changingScene_ = true;
    StartSequence(Loading(index));
}

void Settings::ChangeSceneInstant(int index) {
    SaveProgress();
    // The next scene starts with the clock running, also when this one was paused.
    Pause = false;
    platform::Time::SetTimeScale(1.0f);
    changingScene_ = true;
    platform::Engine::Current().LoadScene(index);
}

void Settings::RestartScene() { ChangeScene(platform::Engine::Current().activeSceneIndex()); }

// The wait counts real time because a change can start from the pause view: at time scale 0 a wait
// on game time would not end. Pause and the clock are released only after it, so a paused run
// stays frozen behind the overlay.
platform::Sequence Settings::Loading(int index) {
    VisualEffects::LoadingEntry();
    co_await platform::WaitRealtime(loadingWait);
    platform::Time::SetTimeScale(1.0f);
    Pause = false;
    platform::Engine::Current().LoadScene(index);
}

} // namespace quillmere
