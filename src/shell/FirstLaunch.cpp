/*
 * Picks the first-launch page to show and removes the object once neither is due. ShowNext makes
 * that choice from the stored seen marks, so Continue and Done must set their mark before calling
 * it. The notice comes before the brightness page, and playing films are paused while a page is
 * up. The toggle and the slider pass their values to AccessOptions as the player changes them.
 */
#include "shell/FirstLaunch.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/anim/VideoPlayer.h"
#include "platform/ui/UiEventSystem.h"
#include "shell/AccessOptions.h"
#include "shell/Settings.h"
#include "shell/VisualEffects.h"

#include <vector>

namespace quillmere {

void FirstLaunch::Describe(platform::FieldSet<FirstLaunch>& f) {
    f.Add("noticePage", &FirstLaunch::noticePage)
        .Add("brightnessPage", &FirstLaunch::brightnessPage)
        .Add("reduceFlashesToggle", &FirstLaunch::reduceFlashesToggle)
        .Add("brightnessSlider", &FirstLaunch::brightnessSlider);
}

void FirstLaunch::Start() {
    // While this is set, ReduceFlashesToggle and ChangeBrightness return early, so filling in the
    // controls never counts as the player's choice.
    showing_ = true;
    if (reduceFlashesToggle) reduceFlashesToggle->SetIsOnWithoutNotify(VisualEffects::reduceFlashes());
    if (brightnessSlider) brightnessSlider->SetValueWithoutNotify(AccessOptions::brightness());
    showing_ = false;
    ShowNext();
}

void FirstLaunch::ShowNext() {
    // When the screens are not offered, both flags are false and the object goes at once, with the
    // marks left untouched.
    const bool notice = offered && !AccessOptions::Seen(AccessOptions::kNoticeSeenKey);
    // At most one page is up. With neither seen, only the notice shows; after Continue only the
    // brightness page; after Done neither.
    const bool brightness = offered && !notice && !AccessOptions::Seen(AccessOptions::kBrightnessCheckedKey);
    if (platform::GameObject* page = noticePage.get()) page->SetActive(notice);
    if (platform::GameObject* page = brightnessPage.get()) page->SetActive(brightness);
    if (!notice && !brightness) {
        // Comes before Destroy because HoldFilms reaches the scene through this object.
        HoldFilms(false);
        platform::Engine::Current().Destroy(gameObject());
        return;
    }
    HoldFilms(true);
    // Keys and the gamepad start on the page's first control.
    platform::UiEventSystem::Instance().SetFocus(platform::UiEventSystem::Instance().FirstSelectable());
}

void FirstLaunch::HoldFilms(bool hold) {
    const platform::Scene* scene = gameObject().scene();
    if (!scene) return;
    std::vector<platform::VideoPlayer*> films;
    for (const auto& root : scene->roots()) {
        // A root can be marked destroyed and still be listed, so it is checked first.
        if (!root->destroyed()) root->GetComponentsInChildren(films);
    }
    for (platform::VideoPlayer* film : films) {
        // Only a playing film is paused and only a paused one resumed, so letting go does not
        // start a film that was stopped.
        if (hold && film->isPlaying()) film->Pause();
        else if (!hold && film->isPaused()) film->Play();
    }
}

void FirstLaunch::Continue() {
    AccessOptions::MarkSeen(AccessOptions::kNoticeSeenKey);
    ShowNext();
}

void FirstLaunch::ReduceFlashesToggle() {
    if (showing_ || !reduceFlashesToggle) return;
    AccessOptions::SetReduceFlashes(reduceFlashesToggle->isOn());
    // The settings view of this scene already shows its toggle.
    if (Settings* settings = Settings::Instance(); settings && settings->reduceFlashesToogle) {
        // Set without notifying, since the choice has already been passed on above.
        settings->reduceFlashesToogle->SetIsOnWithoutNotify(reduceFlashesToggle->isOn());
    }
}

void FirstLaunch::ChangeBrightness() {
    if (showing_ || !brightnessSlider) return;
    AccessOptions::SetBrightness(brightnessSlider->value());
}

void FirstLaunch::Done() {
    // Hands the current value to the setter even if the slider was never moved.
    AccessOptions::SetBrightness(AccessOptions::brightness());
    AccessOptions::MarkSeen(AccessOptions::kBrightnessCheckedKey);
    ShowNext();
}

} // namespace quillmere
