#pragma once

#include <glm/vec2.hpp>

namespace quillmere::platform {

class GameObject;

/// What a pointer (the mouse or one finger) is doing, as handlers see it.
/// Positions are in pixels of the canvas of the object receiving the event
/// (origin top-left, y down).
struct PointerEventData {
    /// The mouse is kMousePointer; fingers use their own ids (0 and up).
    static constexpr int kMousePointer = -1;

    int pointerId = kMousePointer;
    bool isTouch = false;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    /// Movement since the previous event of this pointer, canvas pixels.
    glm::vec2 delta{0.0f};
    /// Wheel movement for scroll events: lines, y up (away from the player).
    glm::vec2 scrollDelta{0.0f};
    /// The object the pointer went down on (the press handler), or null.
    GameObject* pressed = nullptr;
    bool dragging = false;
};

} // namespace quillmere::platform
