#pragma once

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Selectable.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

union SDL_Event;

namespace quillmere::platform {

class Canvas;
class GameObject;

/// Delivers pointer, touch, keyboard and gamepad input to the UI of the
/// active canvases, and keeps the focus for menus played without a mouse.
///
/// Pointers are hit-tested top-down (higher sortingOrder first, then the
/// last drawn) against active, visible raycast targets. The mouse hovers;
/// a finger enters on touching and leaves on lifting. Navigation (arrows,
/// WASD, the d-pad and the left stick) moves the focus to the nearest
/// navigable control in that direction on the same canvas; Enter, Space and
/// the gamepad's South button submit the focused control; Escape and East
/// run onCancel. Positions given to the Pointer* calls are logical pixels.
///
/// Everything works without a window. The application adds the instance as
/// an engine service after the input service (its BeginFrame runs Tick) and
/// passes SDL events to HandleSdlEvent; tests call the input methods directly.
class UiEventSystem final : public EngineService {
public:
    static UiEventSystem& Instance();

    /// Forgets pointers, focus, cancel handlers and settings (tests).
    void Reset();

    /// While false, navigation and submit keys are ignored (e.g. during play,
    /// where the same keys move the player). Cancel still runs.
    bool navigationEnabled = true;
    /// While true, keys and gamepad buttons reach no menu at all (no
    /// navigation, submit or cancel): a control is being captured for a
    /// binding. Pointers still work.
    bool keysSuspended = false;
    /// Runs on Escape or the gamepad's East button.
    std::vector<std::function<void()>> onCancel;
    /// Pointer travel (canvas pixels) before a press turns into a drag of
    /// another object (a scroll view under a button).
    float dragThreshold = 8.0f;

    /// --mobile: the left mouse button acts as a finger (no hover).
    void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
    bool mouseAsTouch() const { return mouseAsTouch_; }

    // Canvases (they add and remove themselves as they are enabled) -------
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Active canvases, top-most first.
    std::vector<Canvas*> Canvases() const;

    // Pointers -------------------------------------------------------------
    /// The object hit at a logical point (and its canvas), or null.
    GameObject* Raycast(glm::vec2 logical, Canvas** canvasOut = nullptr) const;
    void PointerMove(glm::vec2 logical, int pointerId = PointerEventData::kMousePointer);
    void PointerDown(glm::vec2 logical, int pointerId = PointerEventData::kMousePointer);
    void PointerUp(glm::vec2 logical, int pointerId = PointerEventData::kMousePointer);
    /// Wheel lines at the mouse position (y up: away from the player).
    void Scroll(glm::vec2 logical, glm::vec2 wheel);
    /// Whether the pointer is over a raycast target now (the game ignores
    /// such clicks for itself).
    bool IsPointerOverUi(int pointerId = PointerEventData::kMousePointer) const;

    // Keys and gamepad -----------------------------------------------------
    /// Mouse, wheel, finger and key events. True when the UI took the event
    /// (the pointer was over it, or a key moved, submitted or cancelled).
    bool HandleSdlEvent(const SDL_Event& event);
    /// True when the focus moved or a control used the move.
    bool Navigate(MoveDirection direction);
    bool Submit();
    void Cancel();

    // Focus ------------------------------------------------------------------
    Selectable* focused() const { return focus_.get(); }
    /// Gives the focus to a control (null clears it) and scrolls it into view.
    void SetFocus(Selectable* selectable);
    /// The first navigable control of the top-most canvas that has one.
    Selectable* FirstSelectable() const;
    /// The nearest navigable control from `from` in a direction, or null.
    Selectable* FindNext(const Selectable& from, MoveDirection direction) const;

    // Frame ------------------------------------------------------------------
    /// Per frame, in real seconds: gamepad navigation with repeat, and the
    /// focus moving on when its control became inactive.
    void Tick(double realDelta);
    void BeginFrame(Engine& engine) override;

    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

private:
    struct PointerState {
        int id = PointerEventData::kMousePointer;
        bool isTouch = false;
        bool down = false;
        glm::vec2 logical{0.0f};
        glm::vec2 pressLogical{0.0f};
        glm::vec2 lastDelta{0.0f};
        Handle<GameObject> press;
        Handle<GameObject> drag;
        bool dragging = false;
        bool eligibleForClick = false;
        std::vector<Handle<GameObject>> hovered; ///< under the pointer and its parents, deepest first
    };

    UiEventSystem() = default;

    PointerState& StateFor(int pointerId);
    PointerEventData MakeEvent(const PointerState& state, GameObject* receiver) const;
    void UpdateHover(PointerState& state, GameObject* hit);
    void RebuildLayouts() const;
    void RepairFocus();
    /// Navigable, on a canvas that keys reach.
    bool CanTakeFocus(const Selectable& selectable) const;
    void PollGamepad(double realDelta);
    /// The mouse from the input system (so a replay drives menus as well).
    void PollPointer();
    void KeepVisible(Selectable& selectable);
    int FingerPointer(std::int64_t fingerId, bool release);

    std::vector<Handle<Canvas>> canvases_;
    std::map<int, PointerState> pointers_;
    std::map<std::int64_t, int> fingers_;
    Handle<Selectable> focus_;
    /// Controls that lost the focus because their menu closed, oldest first:
    /// when a menu shows again, its control gets the focus back.
    std::vector<Handle<Selectable>> focusTrail_;
    bool hadFocus_ = false;
    bool mouseAsTouch_ = false;
    bool mouseTouchDown_ = false;
    bool mouseHeld_ = false;
    glm::vec2 mouseLogical_{0.0f};

    // Gamepad navigation repeat
    int heldDirection_ = -1;
    double repeatTimer_ = 0.0;
    bool southHeld_ = false;
    bool eastHeld_ = false;
};

} // namespace quillmere::platform
