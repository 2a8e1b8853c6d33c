/*
 * Turns mouse, touch, keyboard and gamepad input into calls on UI handlers. Tick repairs the
 * focus, then polls the mouse, then the direction, submit and cancel controls; wheel and finger
 * events arrive through HandleSdlEvent instead. Mouse and fingers meet in PointerMove, PointerDown
 * and PointerUp, which rebuild the layouts, raycast the canvases and send events to the handlers
 * found from the hit object upwards. Per-pointer state and the focus are kept between frames as
 * handles, which are looked up again on each use because the objects may have gone.
 */
#include "platform/ui/UiEventSystem.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/DeviceControl.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IScrollHandler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiRect.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace quillmere::platform {

namespace {

/// The finger the mouse plays under --mobile (real fingers count from 0).
constexpr int kMouseTouchPointer = 1 << 20;
// A held direction moves at once, again after 0.4 and then every 0.12: at 0, 0.4, 0.52, 0.64 and
// so on, as closely as the frames allow.
constexpr double kRepeatDelay = 0.4;
constexpr double kRepeatRate = 0.12;
constexpr float kStickThreshold = 0.5f;

/// The nearest active handler of kind I on the object or up its parents.
template <class I>
I* FindHandler(GameObject* from, GameObject** owner) {
    for (GameObject* o = from; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            // A disabled handler is passed over, so one further up can answer in its place.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<I*>(c.get())) {
                if (owner) *owner = o;
                return handler;
            }
        }
    }
    return nullptr;
}

/// Calls fn on every active handler of kind I on one object; a throwing
/// handler is logged and the others still run.
template <class I, class Fn>
void SendTo(GameObject* object, Fn&& fn) {
    if (!object) return;
    // The handlers are collected before any runs, so one that adds a component does not disturb
    // the walk over the component list.
    std::vector<I*> handlers;
    for (const auto& c : object->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<I*>(c.get())) handlers.push_back(handler);
    }
    for (I* handler : handlers) {
        try {
            fn(*handler);
        } catch (const std::exception& error) {
            Log::Error(std::string("A UI event handler on \"") + object->Path() + "\" failed: " + error.what());
        }
    }
}

// Canvas y grows downwards, so Up is negative here, the opposite of the stick and keyboard vectors
// further down.
glm::vec2 DirectionVector(MoveDirection d) {
    switch (d) {
        case MoveDirection::Left: return {-1.0f, 0.0f};
        case MoveDirection::Right: return {1.0f, 0.0f};
        case MoveDirection::Up: return {0.0f, -1.0f};
        case MoveDirection::Down: return {0.0f, 1.0f};
    }
    return {0.0f, 0.0f};
}

glm::vec2 WindowToLogical(glm::vec2 window) {
    if (Graphics* g = Graphics::Current()) return g->WindowToLogical(window);
    return window;
}

} // namespace

UiEventSystem& UiEventSystem::Instance() {
    static UiEventSystem instance;
    return instance;
}

// Puts pointers, focus, handlers and settings back to their starting values; the list of canvases
// is left as it is.
void UiEventSystem::Reset() {
    pointers_.clear();
    fingers_.clear();
    focus_.reset();
    focusTrail_.clear();
    hadFocus_ = false;
    onCancel.clear();
    navigationEnabled = true;
    keysSuspended = false;
    dragThreshold = 8.0f;
    mouseAsTouch_ = false;
    mouseTouchDown_ = false;
    mouseHeld_ = false;
    mouseLogical_ = {0.0f, 0.0f};
    heldDirection_ = -1;
    repeatTimer_ = 0.0;
    southHeld_ = eastHeld_ = false;
}

// Canvases -------------------------------------------------------------------

void UiEventSystem::AddCanvas(Canvas& canvas) {
    // Removing first keeps a canvas from being listed twice, and adding it again moves it on top
    // of others of the same order.
    RemoveCanvas(canvas);
    canvases_.push_back(canvas.handle<Canvas>());
}

void UiEventSystem::RemoveCanvas(Canvas& canvas) {
    // Handles of canvases that no longer exist are dropped along the way.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

std::vector<Canvas*> UiEventSystem::Canvases() const {
    std::vector<Canvas*> list;
    // Later canvases are drawn over earlier ones of the same order.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        if (Canvas* c = it->get(); c && c->isActiveAndEnabled()) list.push_back(c);
    }
    // The sort must be stable to keep the reversed order among equals: A, B, C added with orders
    // 0, 1, 0 come out as B, C, A, topmost first.
    std::stable_sort(list.begin(), list.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return list;
}

void UiEventSystem::RebuildLayouts() const {
    for (Canvas* c : Canvases()) c->RebuildLayout();
}

// Pointers ---------------------------------------------------------------------

GameObject* UiEventSystem::Raycast(glm::vec2 logical, Canvas** canvasOut) const {
    // The canvases come topmost first, so the first hit is the one the player sees. Each canvas
    // has its own scale, hence the conversion inside the loop.
    for (Canvas* canvas : Canvases()) {
        if (GameObject* hit = canvas->Raycast(canvas->LogicalToCanvas(logical))) {
            if (canvasOut) *canvasOut = canvas;
            return hit;
        }
    }
    return nullptr;
}

bool UiEventSystem::IsPointerOverUi(int pointerId) const {
    auto it = pointers_.find(pointerId);
    // A pointer with no entry, such as a lifted finger, is over nothing.
    if (it == pointers_.end()) return false;
    RebuildLayouts();
    return Raycast(it->second.logical) != nullptr;
}

UiEventSystem::PointerState& UiEventSystem::StateFor(int pointerId) {
    // Creates the entry when the pointer is new, so callers that must not create one use find
    // instead.
    PointerState& state = pointers_[pointerId];
    state.id = pointerId;
    state.isTouch = pointerId != PointerEventData::kMousePointer;
    return state;
}

PointerEventData UiEventSystem::MakeEvent(const PointerState& state, GameObject* receiver) const {
    // Positions are given in the canvas of the receiver, so the same pointer can yield different
    // numbers for objects on different canvases. Without a canvas they stay logical pixels.
    const Canvas* canvas = receiver ? receiver->GetComponentInParent<Canvas>() : nullptr;
    auto toCanvas = [canvas](glm::vec2 p) { return canvas ? canvas->LogicalToCanvas(p) : p; };
    PointerEventData event;
    event.pointerId = state.id;
    event.isTouch = state.isTouch;
    event.position = toCanvas(state.logical);
    event.pressPosition = toCanvas(state.pressLogical);
    event.delta = toCanvas(state.lastDelta);
    event.pressed = state.press.get();
    event.dragging = state.dragging;
    return event;
}

void UiEventSystem::UpdateHover(PointerState& state, GameObject* hit) {
    std::vector<Handle<GameObject>> chain;
    // The chain runs from the hit object up to its root, so a parent counts as hovered while the
    // pointer is over a child.
    for (GameObject* o = hit; o; o = o->parent()) chain.push_back(o->handle());
    auto contains = [](const std::vector<Handle<GameObject>>& list, GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Handle<GameObject>& h) { return h.get() == o; });
    };
    const std::vector<Handle<GameObject>> old = state.hovered;
    // The new chain is stored before any handler runs, so a handler that triggers another hover
    // update compares against the current state.
    state.hovered = chain;
    // Exits go out before enters, and objects in both chains get neither: moving between two
    // buttons of one panel tells the buttons but not the panel.
    for (const Handle<GameObject>& h : old) {
        GameObject* o = h.get();
        if (!o || contains(chain, o)) continue;
        const PointerEventData event = MakeEvent(state, o);
        SendTo<IPointerHandler>(o, [&](IPointerHandler& handler) { handler.OnPointerExit(event); });
    }
    for (const Handle<GameObject>& h : chain) {
        GameObject* o = h.get();
        if (!o || contains(old, o)) continue;
        const PointerEventData event = MakeEvent(state, o);
        SendTo<IPointerHandler>(o, [&](IPointerHandler& handler) { handler.OnPointerEnter(event); });
    }
}

void UiEventSystem::PointerMove(glm::vec2 logical, int pointerId) {
    PointerState& state = StateFor(pointerId);
    if (state.isTouch && !state.down) {
        pointers_.erase(pointerId); // a finger that is not down is not anywhere
        return;
    }
    // The delta needs the previous position, so it is taken before that is overwritten.
    state.lastDelta = logical - state.logical;
    state.logical = logical;
    RebuildLayouts();
    UpdateHover(state, Raycast(logical));
    GameObject* dragObject = state.drag.get();
    if (!state.down || !dragObject) return;
    if (!state.dragging) {
        const Canvas* canvas = dragObject->GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        // The distance is compared in canvas pixels: at scale 2 and a threshold of 8, moving 15
        // logical pixels gives 7.5 and is still a press, while 16 gives 8 and starts the drag.
        if (glm::length(state.logical - state.pressLogical) / scale < dragThreshold) return;
        state.dragging = true;
        // Another object takes the drag over: the press is cancelled, no click follows.
        if (GameObject* pressed = state.press.get(); pressed && pressed != dragObject) {
            const PointerEventData up = MakeEvent(state, pressed);
            SendTo<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerUp(up); });
            state.press.reset();
            state.eligibleForClick = false;
        }
        const PointerEventData begin = MakeEvent(state, dragObject);
        SendTo<IDragHandler>(dragObject, [&](IDragHandler& h) { h.OnBeginDrag(begin); });
    }
    // The move that starts a drag also sends its first OnDrag, so the distance covered up to the
    // threshold is not held back.
    const PointerEventData event = MakeEvent(state, dragObject);
    SendTo<IDragHandler>(dragObject, [&](IDragHandler& h) { h.OnDrag(event); });
}

void UiEventSystem::PointerDown(glm::vec2 logical, int pointerId) {
    PointerState& state = StateFor(pointerId);
    // A second down without an up between them first ends the old press where the pointer was last
    // seen.
    if (state.down) PointerUp(state.logical, pointerId);
    // Looked up again because PointerUp erases the entry of a touch pointer, which leaves the
    // first reference dangling.
    PointerState& fresh = StateFor(pointerId);
    if (fresh.isTouch) InputSystem::Instance().MarkDeviceUsed(DeviceKind::Touchscreen);
    fresh.lastDelta = {0.0f, 0.0f};
    fresh.logical = fresh.pressLogical = logical;
    fresh.down = true;
    fresh.dragging = false;
    fresh.eligibleForClick = true;
    RebuildLayouts();
    GameObject* hit = Raycast(logical);
    UpdateHover(fresh, hit);
    GameObject* pressOwner = nullptr;
    GameObject* dragOwner = nullptr;
    // Press and drag look for their owners separately: on a clickable item inside a draggable
    // panel the item gets the press and the panel the drag, once the pointer has moved far enough.
    FindHandler<IPointerHandler>(hit, &pressOwner);
    FindHandler<IDragHandler>(hit, &dragOwner);
    fresh.press = pressOwner ? pressOwner->handle() : Handle<GameObject>();
    fresh.drag = dragOwner ? dragOwner->handle() : Handle<GameObject>();
    if (pressOwner) {
        const PointerEventData event = MakeEvent(fresh, pressOwner);
        SendTo<IPointerHandler>(pressOwner, [&](IPointerHandler& h) { h.OnPointerDown(event); });
    }
    // A control that follows the pointer itself (slider, stick) drags at once.
    if (dragOwner && dragOwner == pressOwner) {
        // The handlers of OnPointerDown have run since, so the state is fetched anew.
        PointerState& again = StateFor(pointerId);
        again.dragging = true;
        const PointerEventData event = MakeEvent(again, dragOwner);
        SendTo<IDragHandler>(dragOwner, [&](IDragHandler& h) { h.OnBeginDrag(event); });
    }
}

void UiEventSystem::PointerUp(glm::vec2 logical, int pointerId) {
    auto it = pointers_.find(pointerId);
    // An up without a down before it is ignored, so a release is delivered once.
    if (it == pointers_.end() || !it->second.down) return;
    PointerState& state = it->second;
    state.lastDelta = logical - state.logical;
    state.logical = logical;
    RebuildLayouts();
    GameObject* hit = Raycast(logical);
    GameObject* pressed = state.press.get();
    // A drag target that never passed the threshold gets no OnEndDrag, as it got no OnBeginDrag.
    GameObject* dragged = state.dragging ? state.drag.get() : nullptr;
    const bool eligible = state.eligibleForClick;
    // Cleared before the handlers run, so a PointerUp for the same pointer from inside one returns
    // at once.
    state.down = false;
    if (pressed) {
        const PointerEventData up = MakeEvent(state, pressed);
        SendTo<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerUp(up); });
        GameObject* clickOwner = nullptr;
        FindHandler<IPointerHandler>(hit, &clickOwner);
        // A click needs the release to lead to the same owner as the press. The owner is searched
        // upwards again, so letting go over a child of a button still clicks the button. The order
        // is up, click, end of drag.
        if (eligible && clickOwner == pressed) {
            const PointerEventData click = MakeEvent(state, pressed);
            SendTo<IPointerHandler>(pressed, [&](IPointerHandler& h) { h.OnPointerClick(click); });
        }
    }
    if (dragged) {
        const PointerEventData end = MakeEvent(state, dragged);
        SendTo<IDragHandler>(dragged, [&](IDragHandler& h) { h.OnEndDrag(end); });
    }
    PointerState& after = StateFor(pointerId);
    after.press.reset();
    after.drag.reset();
    after.dragging = false;
    after.eligibleForClick = false;
    if (after.isTouch) {
        UpdateHover(after, nullptr); // a lifted finger leaves what it touched
        pointers_.erase(pointerId);
    } else {
        // A mouse stays where it is after the release, and the handlers may have changed what lies
        // under it, so the hit is taken afresh.
        UpdateHover(after, Raycast(logical));
    }
}

void UiEventSystem::Scroll(glm::vec2 logical, glm::vec2 wheel) {
    RebuildLayouts();
    GameObject* owner = nullptr;
    IScrollHandler* handler = FindHandler<IScrollHandler>(Raycast(logical), &owner);
    if (!handler) return;
    // The wheel belongs to no press, so the event is built from a temporary state and the pointer
    // table stays untouched.
    PointerState state;
    state.logical = state.pressLogical = logical;
    PointerEventData event = MakeEvent(state, owner);
    event.scrollDelta = wheel;
    SendTo<IScrollHandler>(owner, [&](IScrollHandler& h) { h.OnScroll(event); });
}

// SDL events ---------------------------------------------------------------------

int UiEventSystem::FingerPointer(std::int64_t fingerId, bool release) {
    // A finger keeps its small id until it lifts, and the id is then free again: with fingers 0
    // and 1 down, lifting 0 gives the next finger 0 while the other stays 1.
    auto it = fingers_.find(fingerId);
    int id = 0;
    if (it != fingers_.end()) id = it->second;
    else {
        // The lowest id no finger holds.
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
        fingers_[fingerId] = id;
    }
    if (release) fingers_.erase(fingerId);
    return id;
}

bool UiEventSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEWHEEL: {
            // SDL can make mouse events out of touches; these are skipped because the finger
            // events tell the same thing.
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            glm::vec2 wheel(e.wheel.preciseX, e.wheel.preciseY);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) wheel = -wheel;
            // Asked before Scroll runs, so the answer tells what was under the pointer when the
            // event came. The position is the one from the last PollPointer.
            const bool overUi = Raycast(mouseLogical_) != nullptr;
            Scroll(mouseLogical_, wheel);
            return overUi;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false; // the mouse events tell it
            // SDL gives finger positions as fractions of the window, so they are multiplied by its
            // size: (0.5, 0.25) in a 1280 by 720 window is (640, 180). The logical size stands in
            // when the window is not found.
            glm::vec2 windowSize = Canvas::LogicalSize();
            if (SDL_Window* window = SDL_GetWindowFromID(e.tfinger.windowID)) {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                windowSize = {static_cast<float>(w), static_cast<float>(h)};
            }
            const glm::vec2 logical = WindowToLogical(glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize);
            // Taken before the event is passed on, since a handler may close the very panel that
            // was touched.
            const bool overUi = Raycast(logical) != nullptr;
            const int id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            if (e.type == SDL_FINGERDOWN) PointerDown(logical, id);
            else if (e.type == SDL_FINGERMOTION) PointerMove(logical, id);
            else PointerUp(logical, id);
            return overUi;
        }
        default: return false;
    }
}

// Navigation -------------------------------------------------------------------

Selectable* UiEventSystem::FirstSelectable() const {
    for (Canvas* canvas : Canvases()) {
        // World-space canvases and those marked as not navigable never take the focus.
        if (!canvas->navigable || canvas->worldSpace) continue;
        std::vector<Selectable*> all;
        canvas->gameObject().GetComponentsInChildren(all);
        for (Selectable* s : all) {
            if (s->IsNavigable()) return s;
        }
    }
    return nullptr;
}

Selectable* UiEventSystem::FindNext(const Selectable& from, MoveDirection direction) const {
    const Canvas* canvas = from.gameObject().GetComponentInParent<Canvas>();
    const UiRect* fromRect = from.rect();
    if (!canvas || !fromRect || !canvas->navigable || canvas->worldSpace) return nullptr;
    std::vector<Selectable*> all;
    canvas->gameObject().GetComponentsInChildren(all);
    const glm::vec2 d = DirectionVector(direction);
    const glm::vec2 origin = fromRect->center();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : all) {
        if (s == &from || !s->IsNavigable()) continue;
        const glm::vec2 v = s->rect()->center() - origin;
        const float along = glm::dot(d, v);
        // Leaves out what lies beside or behind, and also an item at the very same centre, so the
        // division below cannot be by zero.
        if (along <= 0.0f) continue;
        // Favour what lies straight ahead and close: along / distance^2.
        const float score = along / glm::dot(v, v);
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

bool UiEventSystem::Navigate(MoveDirection direction) {
    if (!navigationEnabled) return false;
    RebuildLayouts();
    // The focused control may have gone since the last frame, so the focus is repaired before it
    // is used.
    RepairFocus();
    Selectable* current = focused();
    // With nothing focused, the first direction only places the focus and moves no further.
    if (!current || !current->isActiveAndEnabled()) {
        Selectable* first = FirstSelectable();
        SetFocus(first);
        return first != nullptr;
    }
    // The control itself gets the direction first; the focus moves on only when OnMove does not
    // use it.
    if (current->interactable && current->OnMove(direction)) return true;
    Selectable* next = FindNext(*current, direction);
    if (!next) return false;
    SetFocus(next);
    return true;
}

bool UiEventSystem::Submit() {
    if (!navigationEnabled) return false;
    RepairFocus();
    Selectable* current = focused();
    if (!current || !current->IsNavigable()) return false;
    current->OnSubmit();
    return true;
}

void UiEventSystem::Cancel() {
    // Copied, so a handler may change onCancel while it runs.
    const auto handlers = onCancel;
    for (const auto& handler : handlers) {
        if (!handler) continue;
        try {
            handler();
        } catch (const std::exception& error) {
            Log::Error(std::string("A UI cancel handler failed: ") + error.what());
        }
    }
}

void UiEventSystem::SetFocus(Selectable* selectable) {
    Selectable* previous = focus_.get();
    // The focus is switched before either tint is refreshed, so both controls already see the new
    // state.
    focus_ = selectable ? selectable->handle<Selectable>() : Handle<Selectable>();
    // Clearing the focus on purpose also stops RepairFocus from looking for a new one.
    hadFocus_ = selectable != nullptr;
    if (previous && previous != selectable) previous->RefreshTint();
    if (!selectable) return;
    selectable->RefreshTint();
    KeepVisible(*selectable);
}

void UiEventSystem::KeepVisible(Selectable& selectable) {
    const UiRect* rect = selectable.rect();
    if (!rect) return;
    // The rectangle must be up to date before a scroll view is asked to bring it into view.
    if (Canvas* canvas = selectable.gameObject().GetComponentInParent<Canvas>()) canvas->RebuildLayout();
    // Inner scroll views first, so outer ones see the item where it ends up.
    for (GameObject* o = selectable.gameObject().parent(); o; o = o->parent()) {
        if (ScrollView* scroll = o->GetComponent<ScrollView>(); scroll && scroll->isActiveAndEnabled()) scroll->ScrollTo(*rect);
    }
}

void UiEventSystem::RepairFocus() {
    if (!hadFocus_) return;
    Selectable* current = focus_.get();
    if (current && current->isActiveAndEnabled() && !current->gameObject().destroyed()) return;
    // The focused control went away (its panel closed). If the menu of a
    // control that lost the focus earlier shows again, that control gets it
    // back (Back from a panel returns to the button that opened it); else the
    // next menu's first control does.
    constexpr std::size_t kTrailLength = 16;
    // Only a control that still exists can come back, so a destroyed one is not remembered. The
    // oldest entry makes room once 16 are held.
    if (current && !current->gameObject().destroyed()) {
        if (focusTrail_.size() == kTrailLength) focusTrail_.erase(focusTrail_.begin());
        focusTrail_.push_back(focus_);
    }
    Selectable* next = nullptr;
    // Searched from the newest entry back. Taking one drops it and all that came after it: from A,
    // B, C, returning to B leaves only A.
    for (std::size_t i = focusTrail_.size(); i-- > 0 && !next;) {
        Selectable* earlier = focusTrail_[i].get();
        if (earlier && CanTakeFocus(*earlier)) {
            next = earlier;
            focusTrail_.resize(i);
        }
    }
    SetFocus(next ? next : FirstSelectable());
    hadFocus_ = true; // keep watching, so a panel opening later takes the focus
}

bool UiEventSystem::CanTakeFocus(const Selectable& selectable) const {
    // Stricter than being active: the control must be navigable and sit on a canvas that
    // FirstSelectable would accept too.
    if (selectable.gameObject().destroyed() || !selectable.IsNavigable()) return false;
    const Canvas* canvas = selectable.gameObject().GetComponentInParent<Canvas>();
    return canvas && canvas->navigable && !canvas->worldSpace;
}

// Frame -----------------------------------------------------------------------

namespace {

// Analog controls count as held from half their range on.
bool Held(const InputSystem& input, const DeviceControl& control) { return input.ControlValue(control).x >= 0.5f; }

/// Arrows and WASD as one direction, y up like a stick: the keys held, or
/// with `tapped` the keys pressed and let go again since the last frame.
glm::vec2 KeyboardDirection(const InputSystem& input, bool tapped = false) {
    static const DeviceControl up[] = {DeviceControl::Parse("<Keyboard>/upArrow"), DeviceControl::Parse("<Keyboard>/w")};
    static const DeviceControl down[] = {DeviceControl::Parse("<Keyboard>/downArrow"), DeviceControl::Parse("<Keyboard>/s")};
    static const DeviceControl left[] = {DeviceControl::Parse("<Keyboard>/leftArrow"), DeviceControl::Parse("<Keyboard>/a")};
    static const DeviceControl right[] = {DeviceControl::Parse("<Keyboard>/rightArrow"), DeviceControl::Parse("<Keyboard>/d")};
    // With tapped, a key that is still down is left out, as the plain call covers it.
    auto on = [&](const DeviceControl& key) { return tapped ? input.WentDown(key) && !Held(input, key) : Held(input, key); };
    auto any = [&](const DeviceControl (&keys)[2]) { return on(keys[0]) || on(keys[1]); };
    // Opposite keys cancel out: left and right together give x = 0.
    return {(any(right) ? 1.0f : 0.0f) - (any(left) ? 1.0f : 0.0f), (any(up) ? 1.0f : 0.0f) - (any(down) ? 1.0f : 0.0f)};
}

} // namespace

void UiEventSystem::PollPointer() {
    static const DeviceControl button = DeviceControl::Parse("<Mouse>/leftButton");
    const InputSystem& input = InputSystem::Instance();
    // Mouse events come scaled to the canvas's logical pixels by the
    // renderer already, whatever the window's size.
    const glm::vec2 logical = input.PointerPosition();
    const bool down = Held(input, button);
    const bool moved = logical != mouseLogical_;
    // Stored even when no move is sent, since wheel events use this position.
    mouseLogical_ = logical;
    // While the mouse plays a finger it uses an id far above those FingerPointer hands out.
    const int id = mouseAsTouch_ ? kMouseTouchPointer : PointerEventData::kMousePointer;
    if (moved) {
        // As a finger, the mouse moves only while its button is down; there is no hovering.
        if (!mouseAsTouch_) PointerMove(logical);
        else if (mouseTouchDown_) PointerMove(logical, kMouseTouchPointer);
    }
    // Only a change of the button sends an event, after the move, so the press lands at the new
    // position.
    if (down != mouseHeld_) {
        mouseHeld_ = down;
        if (mouseAsTouch_) mouseTouchDown_ = down;
        if (down) PointerDown(logical, id);
        else PointerUp(logical, id);
    } else if (!down && input.WentDown(button)) {
        // Pressed and released between two frames: still a click.
        if (mouseAsTouch_) mouseTouchDown_ = true;
        PointerDown(logical, id);
        if (mouseAsTouch_) mouseTouchDown_ = false;
        PointerUp(logical, id);
    }
}

void UiEventSystem::PollGamepad(double realDelta) {
    static const DeviceControl dpad = DeviceControl::Parse("<Gamepad>/dpad");
    static const DeviceControl stick = DeviceControl::Parse("<Gamepad>/leftStick");
    static const DeviceControl south = DeviceControl::Parse("<Gamepad>/buttonSouth");
    static const DeviceControl east = DeviceControl::Parse("<Gamepad>/buttonEast");
    static const DeviceControl enter = DeviceControl::Parse("<Keyboard>/enter");
    static const DeviceControl space = DeviceControl::Parse("<Keyboard>/space");
    static const DeviceControl escape = DeviceControl::Parse("<Keyboard>/escape");
    const InputSystem& input = InputSystem::Instance();
    glm::vec2 v = input.ControlValue(dpad);
    // Each source is asked only when the one before gives less than the threshold: d-pad, stick,
    // held keys, then tapped keys. Taps count only when no direction was held at the last poll.
    if (glm::length(v) < kStickThreshold) v = input.ControlValue(stick);
    if (glm::length(v) < kStickThreshold) v = KeyboardDirection(input);
    if (glm::length(v) < kStickThreshold && heldDirection_ < 0) v = KeyboardDirection(input, true);
    int direction = -1;
    // One axis alone must reach the threshold: (0.4, 0.4) is about 0.57 long, enough to pass the
    // checks above, yet gives no direction.
    if (std::max(std::abs(v.x), std::abs(v.y)) >= kStickThreshold) {
        // Gamepad y is up; the dominant axis decides.
        if (std::abs(v.x) >= std::abs(v.y)) direction = static_cast<int>(v.x > 0 ? MoveDirection::Right : MoveDirection::Left);
        else direction = static_cast<int>(v.y > 0 ? MoveDirection::Up : MoveDirection::Down);
    }
    if (keysSuspended) {
        // Keep the held states current, so the key that ends a capture is not
        // taken as a fresh press once the menus hear keys again.
        heldDirection_ = direction;
        southHeld_ = Held(input, south) || Held(input, enter) || Held(input, space);
        eastHeld_ = Held(input, east) || Held(input, escape);
        return;
    }
    // Letting go forgets the direction, so pressing the same one again moves at once instead of
    // waiting for the repeat.
    if (direction < 0) heldDirection_ = -1;
    else if (direction != heldDirection_) {
        heldDirection_ = direction;
        repeatTimer_ = kRepeatDelay;
        Navigate(static_cast<MoveDirection>(direction));
    } else {
        repeatTimer_ -= realDelta;
        if (repeatTimer_ <= 0.0) {
            // Adding the interval carries the overshoot along: -0.02 becomes 0.10. After a long
            // frame the sum can still be negative, as with -0.5, and the timer restarts at 0.12,
            // so a frame gives one step at most.
            repeatTimer_ += kRepeatRate;
            if (repeatTimer_ <= 0.0) repeatTimer_ = kRepeatRate;
            Navigate(static_cast<MoveDirection>(direction));
        }
    }
    // A press is new when the button was up at the last frame or went down
    // again since (a tap shorter than a frame).
    const auto fresh = [&](std::initializer_list<const DeviceControl*> buttons, bool wasHeld) {
        bool pressed = false;
        // Comparing with wasHeld alone would miss Enter pressed while Space is still down, since
        // both share one held flag; WentDown catches it.
        for (const DeviceControl* b : buttons) pressed |= input.WentDown(*b) || (!wasHeld && Held(input, *b));
        return pressed;
    };
    const bool southFresh = fresh({&south, &enter, &space}, southHeld_);
    const bool eastFresh = fresh({&east, &escape}, eastHeld_);
    // Updated only after both fresh checks, which need the values of the last frame.
    southHeld_ = Held(input, south) || Held(input, enter) || Held(input, space);
    eastHeld_ = Held(input, east) || Held(input, escape);
    if (southFresh) Submit();
    if (eastFresh) Cancel();
}

void UiEventSystem::Tick(double realDelta) {
    // Comes first, so that a panel closed since the last frame does not leave this frame's keys
    // without a focused control.
    RepairFocus();
    PollPointer();
    PollGamepad(realDelta);
}

// Uses the unscaled clock, so the repeat of a held direction does not follow the game's time
// scale.
void UiEventSystem::BeginFrame(Engine& engine) { Tick(engine.clock().unscaledDeltaTime()); }

} // namespace quillmere::platform
