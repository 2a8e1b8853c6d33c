#pragma once

#include "platform/content/References.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace quillmere {

/// The few view operations the progress screens share. Each does nothing
/// when its widget is missing, so a manager that survived into a scene
/// without its view goes on quietly.
class ProgressUi final {
public:
    ProgressUi() = delete;

    static void SetText(const platform::ComponentRef<platform::Text>& label, const std::string& text);
    static void SetText(const platform::ComponentRef<platform::Text>& label, const std::string& text,
                        const glm::vec4& color);
    static void ShowSprite(const platform::ComponentRef<platform::Image>& image,
                           std::shared_ptr<const platform::Sprite> sprite);
    /// Shows a picture in the first image on the object or below it.
    static void ShowSprite(platform::GameObject& object, std::shared_ptr<const platform::Sprite> sprite);
    /// The button on the object (or below it) takes clicks or not; while it
    /// does not, pointer events pass on to the controls under it.
    static void SetButtonInteractable(platform::GameObject& object, bool interactable);
    /// Plays an effect sound by its index through the scene's AudioManager.
    static void PlaySound(int soundIndex);
};

} // namespace quillmere
