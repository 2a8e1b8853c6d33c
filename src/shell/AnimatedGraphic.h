#pragma once

#include "platform/Component.h"
#include "platform/ComponentCache.h"
#include "platform/anim/IAnimatedSprite.h"
#include "platform/content/Fields.h"

#include <glm/vec2.hpp>

namespace quillmere {

namespace platform {
class Image;
class UiGraphic;
class UiRect;
} // namespace platform

/// Lets an Animator drive a UI element of a screen overlay: sprite frames and
/// colour go to the image or text on the same object, and the object's local
/// scale and position (which a canvas does not look at) are applied to its
/// rectangle every frame: scale multiplies the configured size, position
/// moves it by that many canvas pixels.
class AnimatedGraphic final : public platform::Component, public platform::IAnimatedSprite {
public:
    void SetSprite(const std::shared_ptr<const platform::Sprite>& sprite) override;
    void SetColor(const glm::vec4& color) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    glm::vec2 baseSize_{0.0f};
    glm::vec2 basePosition_{0.0f};
    bool hasBase_ = false;
    platform::ComponentCache<platform::UiRect> rect_;
    platform::ComponentCache<platform::Image> image_;
    platform::ComponentCache<platform::UiGraphic> graphic_;
};

} // namespace quillmere
