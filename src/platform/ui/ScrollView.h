#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IScrollHandler.h"

#include <glm/vec2.hpp>

namespace quillmere::platform {

class UiRect;

/// A viewport (this object's rectangle) that clips its children and moves
/// its content (by default the first child) by the wheel, by dragging (mouse
/// or touch) and to show the focused control when the focus moves out of
/// view. The content never scrolls past its edges; content smaller than the
/// viewport stays at its top-left.
class ScrollView final : public Component, public IDragHandler, public IScrollHandler {
public:
    ObjectRef content;
    bool horizontal = false;
    bool vertical = true;
    /// Canvas pixels per wheel line.
    float scrollSensitivity = 40.0f;

    static void Describe(FieldSet<ScrollView>& f);

    UiRect* viewportRect() const;
    UiRect* contentRect() const;
    bool ViewportContains(glm::vec2 canvasPoint) const;

    /// Moves the content by delta canvas pixels (only along the allowed
    /// axes), then keeps it inside its limits.
    void ScrollBy(glm::vec2 delta);
    /// Moves the content so that the item's rectangle is inside the viewport
    /// (as far as it fits); for items inside the content.
    void ScrollTo(const UiRect& item);
    /// Pulls the content back inside its limits.
    void Clamp();
    /// The content's offset from the viewport's top-left (0,0 at the start,
    /// growing as the view moves down and right).
    glm::vec2 scrollOffset() const;

    void OnDrag(const PointerEventData& event) override;
    void OnScroll(const PointerEventData& event) override;

private:
    void MoveContent(glm::vec2 delta);
};

} // namespace quillmere::platform
