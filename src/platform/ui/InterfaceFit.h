#pragma once

#include <SDL.h>

#include <vector>

namespace quillmere::platform {

class Canvas;
class GameObject;

/// How far a canvas's interface can grow. The interface size (text and
/// controls together) scales a canvas up, which leaves it fewer canvas
/// pixels: elements pinned to opposite edges draw closer and fixed-size
/// panels fill more of the screen. The largest scale up to the one asked
/// for at which the layout still holds is the one a canvas takes: every
/// element that is on the screen at 100% stays on it, and no two elements
/// that are apart at 100% touch. Elements that overlap at 100% (a label on
/// its background, pages shown one at a time) are the authored layout and
/// are left alone; so is what lies inside a scroll view's content. Only what
/// is shown counts: a page opened in place of another is fitted on its own
/// (the canvas fits again when what it shows changes).
class InterfaceFit final {
public:
    /// One element taken into account: its rectangle in canvas pixels.
    struct Box {
        const GameObject* object = nullptr;
        SDL_FRect rect{};
    };

    /// The largest scale in [1, requested] (to 1/100) at which the layout of
    /// canvas holds. Lays the canvas out at the scales it tries, and at the
    /// result when it returns.
    static float Largest(Canvas& canvas, float requested);

    /// The elements of a canvas that take part: those shown, drawing something
    /// or taking input, outside scroll contents and nested canvases, laid out
    /// at the canvas's current scale.
    static std::vector<Box> Boxes(Canvas& canvas);
    /// Whether two rectangles share any area (touching edges do not).
    static bool Overlap(const SDL_FRect& a, const SDL_FRect& b);
    /// Whether a rectangle lies inside the canvas area (0,0)-(size).
    static bool Inside(const SDL_FRect& rect, float width, float height);
    /// Whether one of two objects is the other or holds it.
    static bool Related(const GameObject& a, const GameObject& b);
};

} // namespace quillmere::platform
