#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <SDL.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace quillmere::platform {

class Canvas;
class Graphics;
class UiRect;

/// Something a canvas draws in its element's rectangle (an image, a text).
/// Its colour is multiplied by a tint (set by a button or slider for its
/// states) and a group alpha (set by the on-screen controls); at group alpha
/// 0 it is neither drawn nor hit by the pointer.
class UiGraphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Whether the pointer hits this graphic (and so its object and parents).
    bool raycastTarget = true;

    glm::vec4 tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }
    float groupAlpha() const { return groupAlpha_; }
    void SetGroupAlpha(float alpha) { groupAlpha_ = alpha; }
    /// color x tint x group alpha: what is drawn.
    glm::vec4 DrawColor() const;
    bool visible() const { return groupAlpha_ > 0.0f; }

    /// The element's rectangle (null when the object has no UiRect).
    UiRect* rect() const;
    /// Whether a point in canvas pixels hits this graphic.
    bool HitTest(glm::vec2 canvasPoint) const;

    /// Draws into dest, the element's rectangle in logical pixels; canvas
    /// gives the scale. Runs only with a Graphics.
    virtual void Draw(Graphics& graphics, const Canvas& canvas, const SDL_FRect& dest) = 0;

protected:
    template <class T>
    static void DescribeGraphic(FieldSet<T>& f) {
        f.Add("color", &UiGraphic::color).Add("raycastTarget", &UiGraphic::raycastTarget);
    }

private:
    glm::vec4 tint_{1.0f, 1.0f, 1.0f, 1.0f};
    float groupAlpha_ = 1.0f;
};

} // namespace quillmere::platform
