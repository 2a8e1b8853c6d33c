/*
 * Moves the content's rectangle for drags, the wheel and requests to show an item, then pulls it
 * back to its limits. These all go through ScrollBy, which shifts first and clamps second, so
 * Clamp works from the rectangles as they stand after the shift. MoveContent drops the axes that
 * are switched off, for the correction as well as for the scroll itself.
 */
#include "platform/ui/ScrollView.h"

#include "platform/GameObject.h"
#include "platform/ui/UiRect.h"

namespace quillmere::platform {

void ScrollView::Describe(FieldSet<ScrollView>& f) {
    f.Add("content", &ScrollView::content).Add("horizontal", &ScrollView::horizontal).Add("vertical", &ScrollView::vertical);
    f.Add("scrollSensitivity", &ScrollView::scrollSensitivity);
}

UiRect* ScrollView::viewportRect() const { return gameObject().GetComponent<UiRect>(); }

UiRect* ScrollView::contentRect() const {
    if (GameObject* c = content.get()) return c->GetComponent<UiRect>();
    if (gameObject().childCount() == 0) return nullptr;
    return gameObject().child(0).GetComponent<UiRect>();
}

bool ScrollView::ViewportContains(glm::vec2 p) const {
    const UiRect* v = viewportRect();
    // Without a rectangle there is nothing to clip by, so every point counts as inside.
    return !v || v->Contains(p);
}

glm::vec2 ScrollView::scrollOffset() const {
    const UiRect* v = viewportRect();
    const UiRect* c = contentRect();
    if (!v || !c) return {0.0f, 0.0f};
    const SDL_FRect vr = v->ScreenRect();
    const SDL_FRect cr = c->ScreenRect();
    return {vr.x - cr.x, vr.y - cr.y};
}

void ScrollView::MoveContent(glm::vec2 delta) {
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    if (UiRect* c = contentRect()) c->Move(delta);
}

void ScrollView::ScrollBy(glm::vec2 delta) {
    MoveContent(delta);
    Clamp();
}

namespace {
/// How far a span [low, low+length] must move to sit inside [viewLow, viewLow+viewLength]
/// (its start wins when it is longer).
float Correction(float low, float length, float viewLow, float viewLength) {
    if (length <= viewLength) return viewLow - low;
    if (low > viewLow) return viewLow - low;
    // The end has come too far in: in a view from 0 to 100, content of length 300 at -250 ends at
    // 50, so it moves by 50.
    if (low + length < viewLow + viewLength) return (viewLow + viewLength) - (low + length);
    return 0.0f;
}

// Unlike Correction, this leaves a span that is wholly in view where it is. An item of length 20
// at 90 in a view from 0 to 100 ends at 110, so the content moves by -10. A span longer than the
// view gets its start aligned.
float Reveal(float low, float length, float viewLow, float viewLength) {
    if (low < viewLow || length > viewLength) return viewLow - low;
    if (low + length > viewLow + viewLength) return (viewLow + viewLength) - (low + length);
    return 0.0f;
}
} // namespace

void ScrollView::Clamp() {
    const UiRect* v = viewportRect();
    UiRect* c = contentRect();
    if (!v || !c) return;
    const SDL_FRect vr = v->ScreenRect();
    const SDL_FRect cr = c->ScreenRect();
    MoveContent({Correction(cr.x, cr.w, vr.x, vr.w), Correction(cr.y, cr.h, vr.y, vr.h)});
}

void ScrollView::ScrollTo(const UiRect& item) {
    const UiRect* v = viewportRect();
    if (!v || !contentRect()) return;
    const SDL_FRect vr = v->ScreenRect();
    const SDL_FRect ir = item.ScreenRect();
    ScrollBy({Reveal(ir.x, ir.w, vr.x, vr.w), Reveal(ir.y, ir.h, vr.y, vr.h)});
}

void ScrollView::OnDrag(const PointerEventData& event) { ScrollBy(event.delta); }

void ScrollView::OnScroll(const PointerEventData& event) {
    // Wheel up (away from the player) shows what is above: the content moves down.
    ScrollBy(glm::vec2(-event.scrollDelta.x, event.scrollDelta.y) * scrollSensitivity);
}

} // namespace quillmere::platform
