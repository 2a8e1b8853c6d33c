/*
 * Makes the shell's classes reachable by name. ComponentRegistry pairs a name with a component
 * class, and UiCalls pairs a class name and a method name with a lambda that calls the method,
 * turning the single CallArg into the parameter it takes or ignoring it. RegisterShellComponents
 * is the one entry point and runs the five call groups after the components. The strings are
 * independent of the C++ names, so renaming a method does not rename its call.
 */
#include "shell/ShellComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiCalls.h"
#include "shell/AccessSettings.h"
#include "shell/AnimatedFrame.h"
#include "shell/AnimatedGraphic.h"
#include "shell/AudioManager.h"
#include "shell/ButtonAudio.h"
#include "shell/CameraEffects.h"
#include "shell/Captions.h"
#include "shell/FirstLaunch.h"
#include "shell/IntroPlayer.h"
#include "shell/MainMenu.h"
#include "shell/MenuChoice.h"
#include "shell/PanelManager.h"
#include "shell/Settings.h"
#include "shell/VisualEffects.h"

namespace quillmere {

namespace {

using platform::CallArg;
using platform::UiCalls;

void RegisterSettingsCalls() {
    // The lambda picks the overload without parameters, which flips the pause. Pause is static, so
    // the instance goes unused.
    UiCalls::Register<Settings>("Settings", "GamePause", [](Settings&, const CallArg&) { Settings::GamePause(); });
    // The argument is the scene's build index, so 0 leads to the menu and 1 to the run. A second
    // press during the loading wait is ignored by ChangeScene itself.
    UiCalls::Register<Settings>("Settings", "ChangeScene",
                                [](Settings& c, const CallArg& a) { c.ChangeScene(a.AsInt()); });
    UiCalls::Register<Settings>("Settings", "ChangeSceneInstant",
                                [](Settings& c, const CallArg& a) { c.ChangeSceneInstant(a.AsInt()); });
    UiCalls::Register<Settings>("Settings", "RestartScene", [](Settings& c, const CallArg&) { c.RestartScene(); });
    // Slider and toggle calls ignore the argument: the handlers read the new value from the
    // control that the component refers to.
    UiCalls::Register<Settings>("Settings", "ChangeGlobalVolume",
                                [](Settings& c, const CallArg&) { c.ChangeGlobalVolume(); });
    UiCalls::Register<Settings>("Settings", "ChangeAmbientVolume",
                                [](Settings& c, const CallArg&) { c.ChangeAmbientVolume(); });
    UiCalls::Register<Settings>("Settings", "ChangeSfxVolume", [](Settings& c, const CallArg&) { c.ChangeSfxVolume(); });
    // This name is spelled differently from the two toggle calls below; both spellings are part of
    // the registered names.
    UiCalls::Register<Settings>("Settings", "VSyncToogle", [](Settings& c, const CallArg&) { c.VSyncToogle(); });
    UiCalls::Register<Settings>("Settings", "ShowMobileInputsToggle",
                                [](Settings& c, const CallArg&) { c.ShowMobileInputsToggle(); });
    UiCalls::Register<Settings>("Settings", "ReduceFlashesToggle",
                                [](Settings& c, const CallArg&) { c.ReduceFlashesToggle(); });
}

// Covers two classes. ChangeBrightness is registered for both, and ReduceFlashesToggle for
// FirstLaunch as well as Settings; the class name in the first argument tells these entries apart.
void RegisterAccessCalls() {
    UiCalls::Register<AccessSettings>("AccessSettings", "CaptionsToggle",
                                      [](AccessSettings& c, const CallArg&) { c.CaptionsToggle(); });
    UiCalls::Register<AccessSettings>("AccessSettings", "RumbleToggle",
                                      [](AccessSettings& c, const CallArg&) { c.RumbleToggle(); });
    UiCalls::Register<AccessSettings>("AccessSettings", "ChangeBrightness",
                                      [](AccessSettings& c, const CallArg&) { c.ChangeBrightness(); });
    UiCalls::Register<AccessSettings>("AccessSettings", "NextTextSize",
                                      [](AccessSettings& c, const CallArg&) { c.NextTextSize(); });
    UiCalls::Register<FirstLaunch>("FirstLaunch", "Continue", [](FirstLaunch& c, const CallArg&) { c.Continue(); });
    UiCalls::Register<FirstLaunch>("FirstLaunch", "ReduceFlashesToggle",
                                   [](FirstLaunch& c, const CallArg&) { c.ReduceFlashesToggle(); });
    UiCalls::Register<FirstLaunch>("FirstLaunch", "ChangeBrightness",
                                   [](FirstLaunch& c, const CallArg&) { c.ChangeBrightness(); });
    UiCalls::Register<FirstLaunch>("FirstLaunch", "Done", [](FirstLaunch& c, const CallArg&) { c.Done(); });
}

void RegisterMenuCalls() {
    // An empty string is a useful argument here: it makes ChangeTitleText show the game's title
    // again.
    UiCalls::Register<MainMenu>("MainMenu", "ChangeTitleText",
                                [](MainMenu& c, const CallArg& a) { c.ChangeTitleText(a.AsString()); });
    // The fallback of -1 matches no panel, so a call without a usable number hides them all, where
    // a fallback of 0 would open the first.
    UiCalls::Register<MainMenu>("MainMenu", "OpenPanel", [](MainMenu& c, const CallArg& a) { c.OpenPanel(a.AsInt(-1)); });
    UiCalls::Register<MainMenu>("MainMenu", "OpenWeb", [](MainMenu& c, const CallArg& a) { c.OpenWeb(a.AsString()); });
    UiCalls::Register<MainMenu>("MainMenu", "ExitApp", [](MainMenu& c, const CallArg&) { c.ExitApp(); });
    // AsString selects the id overload, which looks the record up and passes it to the pointer
    // overload. ChangeLvlMode below works the same way for modes.
    UiCalls::Register<MainMenu>("MainMenu", "ChangeCurrentSelectedLvl",
                                [](MainMenu& c, const CallArg& a) { c.ChangeCurrentSelectedLvl(a.AsString()); });
    UiCalls::Register<MainMenu>("MainMenu", "ChangeLvlMode",
                                [](MainMenu& c, const CallArg& a) { c.ChangeLvlMode(a.AsString()); });
    UiCalls::Register<MainMenu>("MainMenu", "ResetSelectedLvl", [](MainMenu& c, const CallArg&) { c.ResetSelectedLvl(); });
    // GoLevel and GoMode take no argument because they rely on an earlier call: each returns
    // without effect until a choice of its own kind has been made.
    UiCalls::Register<MainMenu>("MainMenu", "GoLevel", [](MainMenu& c, const CallArg&) { c.GoLevel(); });
    UiCalls::Register<MainMenu>("MainMenu", "GoMode", [](MainMenu& c, const CallArg&) { c.GoMode(); });
    // The other way to choose: the button's own MenuChoice holds the record, so no id has to be
    // given as text.
    UiCalls::Register<MenuChoice>("MenuChoice", "Choose", [](MenuChoice& c, const CallArg&) { c.Choose(); });
}

void RegisterPanelCalls() {
    // With 1 this flips the panel at position 1 and hides the others. With the fallback of -1 no
    // position matches, so all the panels and the pause view are hidden.
    UiCalls::Register<PanelManager>("PanelManager", "SwitchPanel",
                                    [](PanelManager& c, const CallArg& a) { c.SwitchPanel(a.AsInt(-1)); });
    UiCalls::Register<PanelManager>("PanelManager", "CloseAllPanels",
                                    [](PanelManager& c, const CallArg&) { c.CloseAllPanels(); });
    // Moves only the view; Settings::Pause and the time scale stay as they are. A button that
    // should resume the game calls GamePause on Settings instead, which changes all three.
    UiCalls::Register<PanelManager>("PanelManager", "TooglePausePanel",
                                    [](PanelManager& c, const CallArg& a) { c.TooglePausePanel(a.AsBool()); });
    UiCalls::Register<PanelManager>("PanelManager", "SwitchPausePanel",
                                    [](PanelManager& c, const CallArg& a) { c.SwitchPausePanel(a.AsInt(-1)); });
}

void RegisterAudioCalls() {
    // AsInt selects the PlaySound overload that takes an index, not the one that takes a clip as
    // PanelManager uses. Index 0 is the click that Settings plays for its toggles.
    UiCalls::Register<AudioManager>("AudioManager", "PlaySound",
                                    [](AudioManager& c, const CallArg& a) { c.PlaySound(a.AsInt()); });
    UiCalls::Register<AudioManager>("AudioManager", "SetTrack",
                                    [](AudioManager& c, const CallArg& a) { c.SetTrack(a.AsInt()); });
    UiCalls::Register<AudioManager>("AudioManager", "PlayEventSound",
                                    [](AudioManager& c, const CallArg&) { c.PlayEventSound(); });
    UiCalls::Register<AudioManager>("AudioManager", "EndEventSound",
                                    [](AudioManager& c, const CallArg&) { c.EndEventSound(); });
}

} // namespace

// A new component needs a line here, and a method that buttons should call also needs one in a
// call group. ButtonAudio, CameraEffects, VisualEffects, AnimatedGraphic, IntroPlayer,
// AnimatedFrame and Captions have only the first.
void RegisterShellComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    // The compiler does not compare the template argument with the string, so a mismatched pair
    // still builds.
    registry.Register<Settings>("Settings");
    registry.Register<MainMenu>("MainMenu");
    registry.Register<MenuChoice>("MenuChoice");
    registry.Register<PanelManager>("PanelManager");
    registry.Register<AudioManager>("AudioManager");
    registry.Register<ButtonAudio>("ButtonAudio");
    registry.Register<CameraEffects>("CameraEffects");
    registry.Register<VisualEffects>("VisualEffects");
    registry.Register<AnimatedGraphic>("AnimatedGraphic");
    registry.Register<IntroPlayer>("IntroPlayer");
    registry.Register<AnimatedFrame>("AnimatedFrame");
    registry.Register<Captions>("Captions");
    registry.Register<AccessSettings>("AccessSettings");
    registry.Register<FirstLaunch>("FirstLaunch");
    // No two groups register calls for the same class, so their order among themselves cannot
    // decide which entry stands.
    RegisterSettingsCalls();
    RegisterAccessCalls();
    RegisterMenuCalls();
    RegisterPanelCalls();
    RegisterAudioCalls();
}

} // namespace quillmere
