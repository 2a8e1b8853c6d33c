#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace quillmere::platform {

class Canvas;
class GameObject;

/// How far the interface can grow. The interface size (text and controls
/// together) scales the screen canvases up, which leaves each fewer canvas
/// pixels: elements pinned to opposite edges draw closer and fixed-size
/// panels fill more of the screen. All the screen canvases shown together
/// (the HUD, the map, the pause button, an open panel) take one scale: the
/// largest, up to the one asked for, at which the layout still holds. Every
/// element that is on the screen at 100% stays on it, and no two elements
/// that are apart at 100% touch, on one canvas or across canvases. Elements
/// that overlap at 100% (a label on its background, a panel over the HUD)
/// are the authored layout and are left alone; so is what lies inside a
/// scroll view's content. Only what is shown counts: when what the canvases
/// show changes (a page opens), the scale is worked out again.
class InterfaceFit final {
public:
    /// One element taken into account: its rectangle in logical pixels.
    struct Box {
        const GameObject* object = nullptr;
        SDL_FRect rect{};
    };

    /// The screen canvases that follow the interface size now: active, not
    /// placed in the world, followsInterfaceScale on.
    static std::vector<Canvas*> Following();
    /// Works the common scale out again if the interface size, the screen or
    /// what the canvases show has changed since the last time (or always,
    /// with force), and lays the canvases out at it. Canvases call it as they
    /// lay themselves out; it is cheap when nothing changed.
    static void Refresh(bool force = false);

    /// The largest scale in [1, requested] (to 1/100) at which the layout of
    /// the canvases together holds. Lays them out at the scales it tries, and
    /// at the result when it returns.
    static float Largest(const std::vector<Canvas*>& canvases, float requested);

    /// Where the canvases take less than the interface size asked for, their
    /// texts draw larger than the canvases (see Text): each text may take
    /// half the free space between its rectangle and the next element, its
    /// container's edge or the screen's edge in the directions its alignment
    /// grows it. Halves, so that two texts never grow into the same space.
    /// Returns whether any text's room changed, or it became covered or
    /// uncovered (see Text::SetCovered): a row that follows its texts lays
    /// out by them.
    static bool GiveTextsRoom(const std::vector<Canvas*>& canvases);

    /// The elements of canvases that take part: those shown, drawing
    /// something or taking input, outside scroll contents and nested
    /// canvases, in logical pixels at the canvases' current scale.
    static std::vector<Box> Boxes(const std::vector<Canvas*>& canvases);
    /// Whether two rectangles share any area (touching edges do not).
    static bool Overlap(const SDL_FRect& a, const SDL_FRect& b);
    /// Whether a rectangle lies inside the area (0,0)-(width,height).
    static bool Inside(const SDL_FRect& rect, float width, float height);
    /// Whether one of two objects is the other or holds it.
    static bool Related(const GameObject& a, const GameObject& b);

private:
    static std::size_t Signature(const std::vector<Canvas*>& canvases);
};

} // namespace quillmere::platform
