/*
 * Carries values both ways between the controls of a settings page and AccessOptions. Enabling the
 * page fills the controls from the store; after that each handler reads its control and passes the
 * value on. showing_ keeps the two directions apart: while it is set, the handlers for the toggles
 * and the slider return at once.
 */
#include "shell/AccessSettings.h"

#include "shell/AccessOptions.h"
#include "shell/AudioManager.h"
#include "shell/RumbleCues.h"

#include <string>

namespace quillmere {
namespace {

constexpr int kClickSound = 0;

void Click() {
    // Without a live AudioManager the change still goes through, only silently.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(kClickSound);
}

} // namespace

void AccessSettings::Describe(platform::FieldSet<AccessSettings>& f) {
    f.Add("captionsToggle", &AccessSettings::captionsToggle)
        .Add("rumbleToggle", &AccessSettings::rumbleToggle)
        .Add("brightnessSlider", &AccessSettings::brightnessSlider)
        .Add("textSizeLabel", &AccessSettings::textSizeLabel);
}

void AccessSettings::OnEnable() { ShowStored(); }

// SetBrightness stores without flushing, so the last slider value is flushed here.
void AccessSettings::OnDisable() { AccessOptions::Flush(); }

void AccessSettings::ShowStored() {
    // Setting the controls from the store is not a change by the player.
    showing_ = true;
    if (captionsToggle) captionsToggle->SetIsOnWithoutNotify(AccessOptions::captions());
    if (rumbleToggle) rumbleToggle->SetIsOnWithoutNotify(AccessOptions::rumble());
    if (brightnessSlider) brightnessSlider->SetValueWithoutNotify(AccessOptions::brightness());
    if (textSizeLabel) textSizeLabel->SetText(std::to_string(AccessOptions::textSize()) + "%");
    showing_ = false;
}

void AccessSettings::CaptionsToggle() {
    if (showing_ || !captionsToggle) return;
    AccessOptions::SetCaptions(captionsToggle->isOn());
    Click();
}

void AccessSettings::RumbleToggle() {
    if (showing_ || !rumbleToggle) return;
    AccessOptions::SetRumble(rumbleToggle->isOn());
    Click();
    // A taste of it, on a pad that has it.
    if (rumbleToggle->isOn()) RumbleCues::Knockback();
}

void AccessSettings::ChangeBrightness() {
    if (showing_ || !brightnessSlider) return;
    AccessOptions::SetBrightness(brightnessSlider->value());
}

void AccessSettings::NextTextSize() {
    // Steps from the stored size, not from the label, so the button works without a label too. The
    // label then shows what was really stored: from 125 it goes to "150%".
    AccessOptions::SetTextSize(AccessOptions::NextTextSize(AccessOptions::textSize()));
    if (textSizeLabel) textSizeLabel->SetText(std::to_string(AccessOptions::textSize()) + "%");
    Click();
}

} // namespace quillmere
