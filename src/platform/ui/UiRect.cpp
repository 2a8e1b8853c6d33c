/*
 * Turns anchors, pivot, position and size into a rectangle in canvas pixels. Nothing is cached:
 * each ScreenRect call recurses through the parent rectangles up to the canvas, whose rectangle
 * starts at 0,0, so a changed ancestor shows at once but deep nesting costs more.
 */
#include "platform/ui/UiRect.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"

namespace quillmere::platform {

void UiRect::Describe(FieldSet<UiRect>& f) {
    f.Add("anchorMin", &UiRect::anchorMin).Add("anchorMax", &UiRect::anchorMax).Add("pivot", &UiRect::pivot);
    f.Add("anchoredPosition", &UiRect::anchoredPosition).Add("sizeDelta", &UiRect::sizeDelta);
}

SDL_FRect UiRect::Compute(const SDL_FRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                          glm::vec2 anchoredPosition, glm::vec2 sizeDelta) {
    const glm::vec2 origin(parent.x, parent.y);
    const glm::vec2 span(parent.w, parent.h);
    const glm::vec2 low = origin + anchorMin * span;
    const glm::vec2 high = origin + anchorMax * span;
    // With equal anchors sizeDelta is the size itself; with spread anchors it is added to the span
    // between them. Parent 0,0,200,100, anchors and pivot 0.5, position 10,0 and sizeDelta 40,20
    // give pivotAt 110,50 and topLeft 90,40.
    const glm::vec2 size = (high - low) + sizeDelta;
    const glm::vec2 pivotAt = low + (high - low) * pivot + anchoredPosition;
    const glm::vec2 topLeft = pivotAt - pivot * size;
    return SDL_FRect{topLeft.x, topLeft.y, size.x, size.y};
}

UiRect* UiRect::parentRect() const {
    if (gameObject().GetComponent<Canvas>()) return nullptr;
    for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
        // Checked before the Canvas, so a UiRect on the canvas object still counts as parent;
        // objects without either are skipped.
        if (UiRect* rect = o->GetComponent<UiRect>()) return rect;
        if (o->GetComponent<Canvas>()) return nullptr;
    }
    return nullptr;
}

Canvas* UiRect::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

SDL_FRect UiRect::ParentScreenRect() const {
    if (UiRect* parent = parentRect()) return parent->ScreenRect();
    const glm::vec2 size = canvas() ? canvas()->size() : Canvas::DefaultLogicalSize();
    return SDL_FRect{0.0f, 0.0f, size.x, size.y};
}

SDL_FRect UiRect::ScreenRect() const {
    if (Canvas* own = gameObject().GetComponent<Canvas>()) {
        const glm::vec2 size = own->size();
        return SDL_FRect{0.0f, 0.0f, size.x, size.y};
    }
    return Compute(ParentScreenRect(), anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

glm::vec2 UiRect::size() const {
    const SDL_FRect r = ScreenRect();
    return {r.w, r.h};
}

glm::vec2 UiRect::center() const {
    const SDL_FRect r = ScreenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool UiRect::Contains(glm::vec2 p) const {
    const SDL_FRect r = ScreenRect();
    // Right and bottom edges are excluded, so rectangles that share an edge don't both contain it.
    return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

void UiRect::SetPlacement(glm::vec2 topLeft, glm::vec2 size) {
    // Zero anchors and pivot make topLeft an offset from the parent's top-left corner, not from
    // the canvas.
    anchorMin = anchorMax = {0.0f, 0.0f};
    pivot = {0.0f, 0.0f};
    anchoredPosition = topLeft;
    sizeDelta = size;
}

} // namespace quillmere::platform
