#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <SDL.h>
#include <glm/vec2.hpp>

namespace quillmere::platform {

class Canvas;

/// The anchored rectangle of a UI element, in canvas pixels with the origin
/// at the canvas's top-left corner and y growing downwards.
///
/// The anchors are fractions (0..1) of the parent rectangle: equal anchors
/// pin a point of the parent, different anchors stretch with it. The pivot
/// (0..1 of this rectangle, from its top-left) sits at the anchor point moved
/// by anchoredPosition; sizeDelta is the size beyond the anchors' span (the
/// whole size for point anchors). The parent is the nearest UiRect up the
/// object tree; without one (and on the canvas's own object) it is the canvas.
class UiRect final : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    static void Describe(FieldSet<UiRect>& f);

    /// The rectangle in canvas pixels, computed through the parents.
    SDL_FRect ScreenRect() const;
    glm::vec2 size() const;
    glm::vec2 center() const;
    bool Contains(glm::vec2 canvasPoint) const;

    /// The nearest UiRect on a parent object, or null (the canvas is the parent).
    UiRect* parentRect() const;
    /// The canvas this element is drawn on, or null.
    Canvas* canvas() const;

    /// Places the rectangle at topLeft (canvas pixels relative to the parent's
    /// top-left) with a fixed size; layouts use this.
    void SetPlacement(glm::vec2 topLeft, glm::vec2 size);
    /// Moves the rectangle by delta canvas pixels.
    void Move(glm::vec2 delta) { anchoredPosition += delta; }

    /// Computes a rectangle from anchors in a given parent rectangle.
    static SDL_FRect Compute(const SDL_FRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                             glm::vec2 anchoredPosition, glm::vec2 sizeDelta);

private:
    SDL_FRect ParentScreenRect() const;
};

} // namespace quillmere::platform
