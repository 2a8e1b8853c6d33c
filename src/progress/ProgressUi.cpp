/*
 * Writes texts, pictures, button states and sounds for the progress screens. Each method looks up
 * its widget or the AudioManager at the time of the call and skips the work when there is none, so
 * callers need no check of their own.
 */
#include "progress/ProgressUi.h"

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/AudioManager.h"

namespace quillmere {

// Leaves the colour alone, so a colour set by the overload below stays on the label.
void ProgressUi::SetText(const platform::ComponentRef<platform::Text>& label, const std::string& text) {
    if (platform::Text* widget = label.get()) widget->text = text;
}

void ProgressUi::SetText(const platform::ComponentRef<platform::Text>& label, const std::string& text,
                         const glm::vec4& color) {
    if (platform::Text* widget = label.get()) {
        widget->text = text;
        widget->color = color;
    }
}

void ProgressUi::ShowSprite(const platform::ComponentRef<platform::Image>& image,
                            std::shared_ptr<const platform::Sprite> sprite) {
    // The pointer was taken by value, so it can be moved on without another reference count
    // change.
    if (platform::Image* widget = image.get()) widget->SetSprite(std::move(sprite));
}

void ProgressUi::ShowSprite(platform::GameObject& object, std::shared_ptr<const platform::Sprite> sprite) {
    if (platform::Image* widget = object.GetComponentInChildren<platform::Image>(true))
        widget->SetSprite(std::move(sprite));
}

void ProgressUi::SetButtonInteractable(platform::GameObject& object, bool interactable) {
    // A later call with true restores both states.
    if (platform::Button* button = object.GetComponentInChildren<platform::Button>(true)) {
        button->SetInteractable(interactable);
        // A switched-off button also stops taking pointer events, so a click on
        // it reaches the control underneath (an equipped perk's slot).
        button->SetEnabled(interactable);
    }
}

void ProgressUi::PlaySound(int soundIndex) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(soundIndex);
}

} // namespace quillmere
