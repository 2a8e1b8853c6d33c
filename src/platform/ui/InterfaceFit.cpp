#include "platform/ui/InterfaceFit.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiRect.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <functional>
#include <utility>

namespace quillmere::platform {
namespace {

/// Half a canvas pixel: rounding never counts as an overlap or an overflow.
constexpr float kSlack = 0.5f;

bool TakesPart(const GameObject& object) {
    if (!object.GetComponent<UiRect>()) return false;
    if (object.GetComponent<Selectable>()) return true;
    std::vector<UiGraphic*> graphics;
    object.GetComponents(graphics);
    return !graphics.empty();
}

void Collect(const GameObject& object, bool isRoot, std::vector<const GameObject*>& out) {
    if (!object.activeInHierarchy() && object.scene()) return; // not on the screen now
    if (!isRoot && object.GetComponent<Canvas>()) return; // a canvas of its own
    if (!isRoot && TakesPart(object)) out.push_back(&object);
    // A scroll view's content moves by design; only the viewport counts.
    const ScrollView* scroll = object.GetComponent<ScrollView>();
    const GameObject* content = scroll && scroll->contentRect() ? &scroll->contentRect()->gameObject() : nullptr;
    for (const auto& child : object.children()) {
        if (child.get() != content) Collect(*child, false, out);
    }
}

/// What must keep holding at larger scales: indexes of boxes on the screen,
/// and pairs of boxes apart, at 100%.
struct Constraints {
    std::vector<std::size_t> inside;
    std::vector<std::pair<std::size_t, std::size_t>> apart;
};

Constraints At100(const std::vector<InterfaceFit::Box>& boxes, glm::vec2 size) {
    Constraints c;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (InterfaceFit::Inside(boxes[i].rect, size.x, size.y)) c.inside.push_back(i);
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            if (InterfaceFit::Related(*boxes[i].object, *boxes[j].object)) continue;
            if (!InterfaceFit::Overlap(boxes[i].rect, boxes[j].rect)) c.apart.emplace_back(i, j);
        }
    }
    return c;
}

bool Holds(const Constraints& c, const std::vector<InterfaceFit::Box>& boxes, glm::vec2 size) {
    for (std::size_t i : c.inside) {
        if (!InterfaceFit::Inside(boxes[i].rect, size.x, size.y)) return false;
    }
    for (const auto& [i, j] : c.apart) {
        if (InterfaceFit::Overlap(boxes[i].rect, boxes[j].rect)) return false;
    }
    return true;
}

/// Every shown element of a canvas that draws or takes input, scroll
/// contents included (their texts grow too), nested canvases left out.
void CollectAll(const GameObject& object, bool isRoot, std::vector<const GameObject*>& out) {
    if (!object.activeInHierarchy() && object.scene()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    if (!isRoot && TakesPart(object)) out.push_back(&object);
    for (const auto& child : object.children()) CollectAll(*child, false, out);
}

/// What bounds a text's room: its nearest ancestor that draws, takes input or
/// scrolls (a panel, a button, a list's viewport), or the screen.
struct Container {
    SDL_FRect rect{};
    bool panel = false; // covers what lies beneath it on other canvases
};

Container ContainerOf(const GameObject& text, const Canvas& canvas, glm::vec2 screen) {
    for (const GameObject* o = text.parent(); o && o != &canvas.gameObject(); o = o->parent()) {
        const UiRect* rect = o->GetComponent<UiRect>();
        if (rect && (TakesPart(*o) || o->GetComponent<ScrollView>())) {
            std::vector<UiGraphic*> graphics;
            o->GetComponents(graphics);
            return {canvas.CanvasToLogical(rect->ScreenRect()), !graphics.empty()};
        }
    }
    return {SDL_FRect{0.0f, 0.0f, screen.x, screen.y}, false};
}

/// The free distance from a span [from, to] along one axis to the nearest
/// obstacle before it (towards lower values) and after it.
struct Gaps {
    float before = 0.0f;
    float after = 0.0f;
};

Gaps FreeAlong(const SDL_FRect& r, const SDL_FRect& container, const std::vector<SDL_FRect>& obstacles, bool vertical) {
    const auto lo = [vertical](const SDL_FRect& b) { return vertical ? b.y : b.x; };
    const auto hi = [vertical](const SDL_FRect& b) { return vertical ? b.y + b.h : b.x + b.w; };
    const auto acrossLo = [vertical](const SDL_FRect& b) { return vertical ? b.x : b.y; };
    const auto acrossHi = [vertical](const SDL_FRect& b) { return vertical ? b.x + b.w : b.y + b.h; };
    Gaps g{std::max(0.0f, lo(r) - lo(container)), std::max(0.0f, hi(container) - hi(r))};
    for (const SDL_FRect& b : obstacles) {
        // Only what lies beside the span, across it, is in the way.
        if (acrossHi(b) <= acrossLo(r) + kSlack || acrossHi(r) <= acrossLo(b) + kSlack) continue;
        if (hi(b) <= lo(r) + kSlack) {
            g.before = std::min(g.before, std::max(0.0f, lo(r) - hi(b)));
        } else if (lo(b) >= hi(r) - kSlack) {
            g.after = std::min(g.after, std::max(0.0f, lo(b) - hi(r)));
        } else if (lo(b) < lo(r) && hi(b) < hi(r)) {
            g.before = 0.0f; // a neighbour laid a little over this side: no room there
        } else if (lo(b) > lo(r) && hi(b) > hi(r)) {
            g.after = 0.0f;
        }
    }
    return g;
}

/// The room on both sides of an axis a text's alignment (0: start, 1:
/// middle, 2: end) lets it take: half of each gap. A text centred across
/// grows evenly, so that it stays centred under what it names; one centred
/// up and down may move a little towards the larger gap.
std::pair<float, float> Grow(const Gaps& g, int alignment, bool evenly) {
    if (alignment == 0) return {0.0f, g.after * 0.5f};
    if (alignment == 2) return {g.before * 0.5f, 0.0f};
    if (!evenly) return {g.before * 0.5f, g.after * 0.5f};
    const float even = std::min(g.before, g.after) * 0.5f;
    return {even, even};
}

} // namespace

bool InterfaceFit::GiveTextsRoom(const std::vector<Canvas*>& canvases) {
    bool changed = false;
    std::vector<const GameObject*> elements;
    for (Canvas* canvas : canvases) CollectAll(canvas->gameObject(), true, elements);
    std::vector<std::pair<const GameObject*, SDL_FRect>> boxes;
    for (const GameObject* o : elements) {
        const Canvas* canvas = o->GetComponent<UiRect>()->canvas();
        if (canvas) boxes.emplace_back(o, canvas->CanvasToLogical(o->GetComponent<UiRect>()->ScreenRect()));
    }
    const glm::vec2 screen = Canvas::LogicalSize();
    for (Canvas* canvas : canvases) {
        std::vector<Text*> texts;
        canvas->gameObject().GetComponentsInChildren(texts, true);
        const bool grows = Canvas::interfaceScale() > canvas->interfaceFactor();
        for (Text* text : texts) {
            const bool wasCovered = text->covered();
            const glm::vec4 hadRoom = text->room();
            text->SetRoom(glm::vec4(0.0f));
            text->SetCovered(false);
            const UiRect* rect = text->rect();
            if (!grows || !rect || rect->canvas() != canvas || !text->gameObject().activeInHierarchy()) {
                changed = changed || wasCovered || hadRoom != glm::vec4(0.0f);
                continue;
            }
            const SDL_FRect own = canvas->CanvasToLogical(rect->ScreenRect());
            const Container container = ContainerOf(text->gameObject(), *canvas, screen);
            std::vector<SDL_FRect> obstacles;
            bool seen = false, covered = false;
            for (const auto& [object, box] : boxes) {
                const Canvas* on = object->GetComponent<UiRect>()->canvas();
                seen = seen || object == &text->gameObject();
                if (Related(*object, text->gameObject())) continue;
                // A panel hides what lies beneath it on the canvases under its own.
                if (container.panel && on != canvas && on && on->sortingOrder < canvas->sortingOrder) continue;
                // Drawn after the text and over it: the text shows when that one hides.
                const bool above = on == canvas ? seen : on && on->sortingOrder > canvas->sortingOrder;
                if (above && Overlap(box, own)) covered = true;
                // Laid right under the text (the picture it sits on) is no obstacle.
                if (!above && box.x <= own.x + kSlack && box.y <= own.y + kSlack && box.x + box.w >= own.x + own.w - kSlack &&
                    box.y + box.h >= own.y + own.h - kSlack) {
                    continue;
                }
                obstacles.push_back(box);
            }
            text->SetCovered(covered);
            changed = changed || covered != wasCovered;
            if (covered) continue;
            const int alignment = static_cast<int>(text->alignment);
            const auto [left, right] = Grow(FreeAlong(own, container.rect, obstacles, false), alignment % 3, true);
            const SDL_FRect wide{own.x - left, own.y, own.w + left + right, own.h};
            const auto [top, bottom] = Grow(FreeAlong(wide, container.rect, obstacles, true), alignment / 3, false);
            const float s = canvas->scaleFactor();
            text->SetRoom(glm::vec4(left, top, right, bottom) / s);
            changed = changed || glm::any(glm::greaterThan(glm::abs(text->room() - hadRoom), glm::vec4(kSlack)));
        }
    }
    return changed;
}

bool InterfaceFit::Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    if (a.w <= 0.0f || a.h <= 0.0f || b.w <= 0.0f || b.h <= 0.0f) return false;
    return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h &&
           b.y + kSlack < a.y + a.h;
}

bool InterfaceFit::Inside(const SDL_FRect& r, float width, float height) {
    return r.x >= -kSlack && r.y >= -kSlack && r.x + r.w <= width + kSlack && r.y + r.h <= height + kSlack;
}

bool InterfaceFit::Related(const GameObject& a, const GameObject& b) {
    for (const GameObject* o = &a; o; o = o->parent()) {
        if (o == &b) return true;
    }
    for (const GameObject* o = &b; o; o = o->parent()) {
        if (o == &a) return true;
    }
    return false;
}

std::vector<InterfaceFit::Box> InterfaceFit::Boxes(const std::vector<Canvas*>& canvases) {
    std::vector<Box> boxes;
    for (Canvas* canvas : canvases) {
        std::vector<const GameObject*> objects;
        Collect(canvas->gameObject(), true, objects);
        for (const GameObject* object : objects) {
            boxes.push_back({object, canvas->CanvasToLogical(object->GetComponent<UiRect>()->ScreenRect())});
        }
    }
    return boxes;
}

std::vector<Canvas*> InterfaceFit::Following() {
    std::vector<Canvas*> canvases = UiEventSystem::Instance().Canvases();
    std::erase_if(canvases, [](const Canvas* c) {
        return c->worldSpace || !c->followsInterfaceScale || !c->gameObject().activeInHierarchy();
    });
    return canvases;
}

std::size_t InterfaceFit::Signature(const std::vector<Canvas*>& canvases) {
    std::size_t signature = std::hash<float>{}(Canvas::interfaceScale());
    const glm::vec2 screen = Canvas::LogicalSize();
    signature = signature * 31 + std::hash<float>{}(screen.x * 7919.0f + screen.y);
    for (const Canvas* canvas : canvases) {
        signature = signature * 31 + std::hash<std::uint64_t>{}(canvas->identity());
        signature = signature * 31 + canvas->TreeSize();
        // A canvas made since (at 1) never passes for one already fitted.
        signature = signature * 31 + std::hash<float>{}(canvas->interfaceFactor());
    }
    return signature;
}

void InterfaceFit::Refresh(bool force) {
    static std::size_t last = 0;
    const std::vector<Canvas*> canvases = Following();
    const std::size_t signature = Signature(canvases);
    if (!force && signature == last) return;
    // Canvases left out (full-screen effects) stay as authored.
    for (Canvas* canvas : UiEventSystem::Instance().Canvases()) {
        if (std::find(canvases.begin(), canvases.end(), canvas) == canvases.end() && canvas->interfaceFactor() != 1.0f) {
            canvas->LayOutAt(1.0f);
        }
    }
    Largest(canvases, Canvas::interfaceScale());
    last = Signature(canvases);
}

float InterfaceFit::Largest(const std::vector<Canvas*>& canvases, float requested) {
    const auto layOut = [&](float scale) {
        for (Canvas* canvas : canvases) canvas->LayOutAt(scale);
    };
    // A row that follows its texts (see RowLayout) lays out by the room
    // they were given and by whether they are covered: when either changed,
    // the canvases are laid out again with it (a few times at most).
    const auto layOutWithRoom = [&](float scale) {
        for (int pass = 0; pass < 3; ++pass) {
            layOut(scale);
            if (!GiveTextsRoom(canvases)) break;
        }
    };
    if (requested <= 1.0f || canvases.empty()) {
        layOutWithRoom(1.0f);
        return 1.0f;
    }
    layOut(1.0f);
    const glm::vec2 screen = Canvas::LogicalSize();
    const Constraints constraints = At100(Boxes(canvases), screen);
    const auto fits = [&](float scale) {
        layOut(scale);
        return Holds(constraints, Boxes(canvases), screen);
    };
    float result = 1.0f;
    if (fits(requested)) {
        result = requested;
    } else {
        // The layout only tightens as the scale grows: halve the gap.
        float low = 1.0f, high = requested;
        while (high - low > 0.01f) {
            const float mid = (low + high) * 0.5f;
            (fits(mid) ? low : high) = mid;
        }
        result = low;
    }
    layOutWithRoom(result);
    return result;
}

} // namespace quillmere::platform
