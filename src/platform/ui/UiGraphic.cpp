/*
 * Works out a graphic's final colour and pointer hits on demand, from its own state and its
 * object's UiRect.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/GameObject.h"
#include "platform/ui/UiRect.h"

namespace quillmere::platform {

glm::vec4 UiGraphic::DrawColor() const {
    glm::vec4 c = color * tint_;
    c.a *= groupAlpha_;
    return c;
}

UiRect* UiGraphic::rect() const { return gameObject().GetComponent<UiRect>(); }

bool UiGraphic::HitTest(glm::vec2 canvasPoint) const {
    if (!raycastTarget || !visible() || !isActiveAndEnabled()) return false;
    // Without a UiRect there is no area to hit.
    const UiRect* r = rect();
    return r && r->Contains(canvasPoint);
}

} // namespace quillmere::platform
