/*
 * Scales, lays out, hit-tests and draws a tree of UI objects. While enabled, the canvas is known
 * to the event system and, if a Graphics exists, is drawn as an overlay layer. Draw() refits and
 * lays out first, then walks the tree from parent to child; Raycast() walks it the other way
 * round, so the object drawn last is hit first. Conversions between canvas and logical pixels all
 * rest on scaleFactor() and origin().
 */
#include "platform/ui/Canvas.h"

#include "platform/GameObject.h"
#include "platform/render/Camera2D.h"
#include "platform/render/Graphics.h"
#include "platform/ui/ILayoutGroup.h"
#include "platform/ui/InterfaceFit.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace quillmere::platform {

void Canvas::Describe(FieldSet<Canvas>& f) {
    f.Add("referenceResolution", &Canvas::referenceResolution).Add("sortingOrder", &Canvas::sortingOrder);
    f.Add("navigable", &Canvas::navigable).Add("worldSpace", &Canvas::worldSpace);
    f.Add("pixelsPerUnit", &Canvas::pixelsPerUnit).Add("followsInterfaceScale", &Canvas::followsInterfaceScale);
}

// Only stores the value, held between 1 and 2; canvases take it up at their next RebuildLayout().
void Canvas::SetInterfaceScale(float scale) { interfaceScale_ = std::clamp(scale, 1.0f, 2.0f); }

glm::vec2 Canvas::DefaultLogicalSize() {
    if (defaultLogicalSize_.x > 0.0f && defaultLogicalSize_.y > 0.0f) return defaultLogicalSize_;
    return {static_cast<float>(Graphics::kLogicalWidth), static_cast<float>(Graphics::kLogicalHeight)};
}

glm::vec2 Canvas::LogicalSize() {
    if (Graphics* graphics = Graphics::Current()) return glm::vec2(graphics->logicalSize());
    return DefaultLogicalSize();
}

// On screen, the tighter axis decides: 1024x768 against 1280x720 gives min(0.8, 1.07) = 0.8, times
// fitted_. In the world, 1/32 unit per pixel and 64 pixels per unit give 0.5, and fitted_ plays no
// part. Sizes that are not positive give 1, because other methods divide by the result.
float Canvas::scaleFactor() const {
    if (worldSpace) {
        const ViewTransform view = ViewTransform::Of(Camera2D::Main());
        if (pixelsPerUnit <= 0.0f || view.unitsPerPixel <= 0.0f) return 1.0f;
        return 1.0f / (view.unitsPerPixel * pixelsPerUnit);
    }
    const glm::vec2 logical = LogicalSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    return std::min(logical.x / referenceResolution.x, logical.y / referenceResolution.y) * fitted_;
}

// The axis with room to spare grows: 1024x768 at 0.8 is 1280x960 canvas pixels. A larger fitted_
// leaves the layout fewer of them, 1024x768 at a factor of 1.25.
glm::vec2 Canvas::size() const { return worldSpace ? referenceResolution : LogicalSize() / scaleFactor(); }

glm::vec2 Canvas::origin() const {
    if (!worldSpace) return glm::vec2(0.0f);
    const glm::vec2 centre = ViewTransform::Of(Camera2D::Main()).WorldToLogical(glm::vec2(transform().position()));
    // Steps back from the centre by half the scaled size: centre (640, 360), reference 200x100 and
    // scale 0.5 give (590, 335).
    return centre - referenceResolution * scaleFactor() * 0.5f;
}

glm::vec2 Canvas::LogicalToCanvas(glm::vec2 logical) const { return (logical - origin()) / scaleFactor(); }

glm::vec2 Canvas::CanvasToLogical(glm::vec2 canvasPoint) const { return origin() + canvasPoint * scaleFactor(); }

SDL_FRect Canvas::CanvasToLogical(const SDL_FRect& r) const {
    const float s = scaleFactor();
    const glm::vec2 o = origin();
    return SDL_FRect{o.x + r.x * s, o.y + r.y * s, r.w * s, r.h * s};
}

void Canvas::OnEnable() {
    UiEventSystem::Instance().AddCanvas(*this);
    if (Graphics* graphics = Graphics::Current()) {
        // The layer holds a handle and not this, so a call after the canvas is gone draws nothing.
        Handle<Canvas> self = handle<Canvas>();
        overlayId_ = graphics->AddOverlayLayer(sortingOrder, [self](Graphics& g) {
            if (Canvas* canvas = self.get()) canvas->Draw(g);
        });
    }
}

void Canvas::OnDisable() {
    UiEventSystem::Instance().RemoveCanvas(*this);
    // 0 means no layer was added, as when the canvas was enabled without a Graphics.
    if (overlayId_ != 0) {
        if (Graphics* graphics = Graphics::Current()) graphics->RemoveOverlayLayer(overlayId_);
        overlayId_ = 0;
    }
}

void Canvas::RebuildLayout() {
    // Must come before the layout, since the fitted factor changes the size() that elements are
    // laid out in.
    RefitIfStale();
    LayoutObject(gameObject());
}

void Canvas::LayOutAt(float factor) {
    fitted_ = factor;
    // Skips RebuildLayout(), which could call back into InterfaceFit while it is trying out
    // factors.
    LayoutObject(gameObject());
}

void Canvas::Refit() { InterfaceFit::Refresh(true); }

void Canvas::RefitIfStale() {
    // The common case, as authored: nothing to work out.
    if (interfaceScale_ == 1.0f && fitted_ == 1.0f) return;
    InterfaceFit::Refresh();
}

// Gives a hash, not a count. A lone active root gives 8; a hidden child makes it 8 * 31 + 1 = 249,
// and showing that child makes it 256. What lies below a hidden object is left out, and overflow
// simply wraps.
std::size_t Canvas::TreeSize() const {
    // What is shown, in order: another page opened, or an element added or
    // hidden, changes it.
    std::size_t signature = 0;
    std::vector<const GameObject*> open{&gameObject()};
    while (!open.empty()) {
        const GameObject* o = open.back();
        open.pop_back();
        signature = signature * 31 + 1;
        if (!o->activeInHierarchy()) continue;
        signature += 7;
        for (const auto& child : o->children()) open.push_back(child.get());
    }
    return signature;
}

// An inactive object ends the walk for its whole subtree. Parents go first, so a child's layout
// can build on the place its parent gave it.
void Canvas::LayoutObject(GameObject& object) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        if (auto* layout = dynamic_cast<ILayoutGroup*>(component.get()); layout && component->enabled()) {
            layout->ApplyLayout();
        }
    }
    for (const auto& child : object.children()) LayoutObject(*child);
}

GameObject* Canvas::Raycast(glm::vec2 canvasPoint) const {
    // World canvases take no pointer, so nothing on them is ever hit.
    return worldSpace ? nullptr : RaycastObject(gameObject(), canvasPoint);
}

GameObject* Canvas::RaycastObject(GameObject& object, glm::vec2 point) const {
    if (!object.activeInHierarchy() || object.destroyed()) return nullptr;
    const ScrollView* clip = object.GetComponent<ScrollView>();
    // Outside the viewport the children are skipped, but the object's own graphics are still
    // tested. A disabled scroll view clips nothing.
    const bool childrenVisible = !(clip && clip->enabled() && !clip->ViewportContains(point));
    if (childrenVisible) {
        // Last child first, and children before their parent: the reverse of the drawing order.
        for (auto it = object.children().rbegin(); it != object.children().rend(); ++it) {
            if (GameObject* hit = RaycastObject(**it, point)) return hit;
        }
    }
    std::vector<UiGraphic*> graphics;
    object.GetComponents(graphics);
    for (const UiGraphic* graphic : graphics) {
        if (graphic->HitTest(point)) return &object;
    }
    return nullptr;
}

void Canvas::Draw(Graphics& graphics) {
    RebuildLayout();
    DrawObject(gameObject(), graphics, nullptr);
    // The clip belongs to the renderer, so it is cleared for whatever is drawn next.
    SDL_RenderSetClipRect(graphics.renderer(), nullptr);
}

namespace {
// Rounds outwards so that partly covered pixels stay inside the clip: x = 10.4 with w = 5.2 spans
// 10 to 16, a width of 6. Negative sizes become 0.
SDL_Rect ToPixels(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
} // namespace

void Canvas::DrawObject(GameObject& object, Graphics& graphics, const SDL_Rect* clip) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    // Done before the graphics below are drawn, so they show the tint of this frame.
    if (Selectable* selectable = object.GetComponent<Selectable>()) selectable->RefreshTint();
    std::vector<UiGraphic*> drawn;
    object.GetComponents(drawn);
    for (UiGraphic* graphic : drawn) {
        const UiRect* rect = graphic->rect();
        // Skips this graphic alone; the object's children are still drawn.
        if (!graphic->enabled() || !graphic->visible() || !rect) continue;
        graphic->Draw(graphics, *this, CanvasToLogical(rect->ScreenRect()));
    }
    SDL_Rect ownClip{};
    const SDL_Rect* childClip = clip;
    if (const ScrollView* scroll = object.GetComponent<ScrollView>(); scroll && scroll->enabled()) {
        if (const UiRect* rect = object.GetComponent<UiRect>()) {
            ownClip = ToPixels(CanvasToLogical(rect->ScreenRect()));
            // A nested scroll view is cut to the outer one, or its content could show outside it.
            if (clip) SDL_IntersectRect(&ownClip, clip, &ownClip);
            childClip = &ownClip;
        }
    }
    if (childClip != clip) SDL_RenderSetClipRect(graphics.renderer(), childClip);
    for (const auto& child : object.children()) DrawObject(*child, graphics, childClip);
    // Puts the parent's clip back before the next sibling is drawn.
    if (childClip != clip) SDL_RenderSetClipRect(graphics.renderer(), clip);
}

} // namespace quillmere::platform
