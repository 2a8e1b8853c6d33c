/*
 * Passes animated sprites and colours to the UI components on the same object and turns its local
 * scale and position into the size and place of its rectangle. Awake records the configured
 * rectangle as the base, and without one LateUpdate does nothing.
 */
#include "shell/AnimatedGraphic.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

namespace quillmere {

void AnimatedGraphic::Awake() {
    if (auto* rect = gameObject().GetComponent<platform::UiRect>()) {
        baseSize_ = rect->sizeDelta;
        basePosition_ = rect->anchoredPosition;
        hasBase_ = true;
    }
}

void AnimatedGraphic::SetSprite(const std::shared_ptr<const platform::Sprite>& sprite) {
    if (auto* image = image_.Get(gameObject())) image->SetSprite(sprite);
}

void AnimatedGraphic::SetColor(const glm::vec4& color) {
    if (auto* graphic = graphic_.Get(gameObject())) graphic->color = color;
}

void AnimatedGraphic::LateUpdate() {
    if (!hasBase_) return;
    auto* rect = rect_.Get(gameObject());
    if (!rect) return;
    const glm::vec3& scale = transform().localScale;
    const glm::vec3& offset = transform().localPosition;
    // Always from the base, so nothing accumulates: a width of 200 at scale 1.5 stays 300, where
    // scaling the current size would give 450 a frame later.
    rect->sizeDelta = baseSize_ * glm::vec2(scale.x, scale.y);
    rect->anchoredPosition = basePosition_ + glm::vec2(offset.x, offset.y);
}

} // namespace quillmere
