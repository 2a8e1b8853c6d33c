#pragma once

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace quillmere {

class AudioManager;

/// The user settings of a scene (three volumes, vertical sync, on-screen
/// mobile controls, calmer screens), the global pause and every scene change.
/// One per scene: the first instance of its scene is kept.
///
/// Pause is the pair (Pause, game clock at time scale 0); every path that
/// sets one sets the other. Every scene change saves the progress first.
///
/// Build indexes: 0 the menu scene, 1 the run scene.
class Settings final : public platform::Component {
public:
    static constexpr int kMenuScene = 0;
    static constexpr int kRunScene = 1;

    /// The live instance of the active scene, or null.
    static Settings* Instance();
    /// One per scene; the first instance of its scene is kept, one left over
    /// from the scene being unloaded gives way.
    using Single = platform::SingleInstance<Settings, platform::InstanceLifetime::OneSceneFirst()>;

    /// The game is paused. Set only by Settings.
    static bool Pause;
    /// The intro has been played to its end since the application started.
    static bool PlayerIntro;

    /// The touch-control presentation is in use.
    bool showMobileControls = false;
    platform::ComponentRef<platform::Slider> globalVolumeSlider;
    platform::ComponentRef<platform::Slider> ambientVolumeSlider;
    platform::ComponentRef<platform::Slider> sfxVolumeSlider;
    platform::ComponentRef<platform::Toggle> vSyncToogle;
    platform::ComponentRef<platform::Toggle> mobileInputsToogle;
    /// Optional: the calmer-screens toggle (stored under "reduceFlashes").
    platform::ComponentRef<platform::Toggle> reduceFlashesToogle;
    /// Seconds of real time the loading overlay shows before a scene loads.
    float loadingWait = 1.0f;
    /// Taken from AudioManager.Instance when the scene starts.
    AudioManager* audioManager = nullptr;
    /// Last state of the vertical-sync toggle.
    bool vsync = true;
    /// Re-entry guard of the toggle handlers.
    bool isToggling = false;


    static void Describe(platform::FieldSet<Settings>& f);

    /// Flips the pause (the Pause action).
    static void GamePause();
    /// Sets the pause; the pause view shows only when pausing withPanel, and
    /// resuming hides it and every other panel.
    static void GamePause(bool state, bool withPanel);

    /// The window lost or regained the focus (or a phone sent the app to the
    /// background and back). Losing it during a run pauses with the pause view
    /// shown and saves; in every scene the sound holds until the focus returns.
    /// The application calls this; it acts on the live instance's scene.
    static void OnApplicationFocus(bool focused);

    void ChangeGlobalVolume();
    void ChangeAmbientVolume();
    void ChangeSfxVolume();
    void VSyncToogle();
    void ShowMobileInputsToggle();
    void ReduceFlashesToggle();

    /// Saves, shows the loading overlay, waits loadingWait seconds of real
    /// time, then loads the scene with the clock running. Ignored while a
    /// change is already under way.
    void ChangeScene(int index);
    /// Saves and loads the scene at the end of this frame, with the clock running.
    void ChangeSceneInstant(int index);
    /// ChangeScene with the active scene.
    void RestartScene();

    /// A scene change is under way (the loading overlay shows).
    bool changingScene() const { return changingScene_; }

protected:
    /// Claims the instance, reads the mobile-controls and vsync choices, sets the frame rate.
    void Awake() override;
    /// Loads the volumes into the audio manager and sets the controls.
    void Start() override;
    /// Quitting saves what a scene change would save.
    void OnApplicationQuit() override;

private:
    void LoadPrefs();
    void ResetToDefalut();
    void SaveProgress();
    /// The game is paused with the pause view open.
    static bool PauseViewShown();
    platform::Sequence Loading(int index);

    bool changingScene_ = false;
};

} // namespace quillmere
