#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace quillmere::platform {

class GameObject;
class Graphics;

/// The root of a UI tree. Its elements are laid out in canvas pixels of
/// referenceResolution, and the canvas is scaled uniformly to fit the logical
/// screen (the canvas grows along the other axis so it still covers it).
/// Canvases are drawn after the world as overlay layers ordered by
/// sortingOrder (higher on top) when a Graphics exists; layout, pointer
/// events and focus work without one.
class Canvas final : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    int sortingOrder = 0;
    /// Keys and the gamepad move the focus among this canvas's controls. Off
    /// for a heads-up display whose buttons are for touch, so that the keys
    /// that play (WASD, Space) never press them.
    bool navigable = true;
    /// Placed in the world instead of over the screen: the canvas
    /// (referenceResolution canvas pixels, pixelsPerUnit of them to a world
    /// unit) is centred on its object as the main camera sees it. It is drawn
    /// over the lights and takes no pointer or key focus.
    bool worldSpace = false;
    float pixelsPerUnit = 64.0f;
    /// Grows with the player's interface size (text and controls together).
    /// Off for full-screen effects, which cover the screen at any size.
    bool followsInterfaceScale = true;

    static void Describe(FieldSet<Canvas>& f);

    /// The player's interface size for every screen canvas (1 = 100%). Each
    /// canvas takes as much of it as its layout allows (see InterfaceFit).
    static void SetInterfaceScale(float scale);
    static float interfaceScale() { return interfaceScale_; }
    /// Replaces the logical screen size of headless runs and tests (a
    /// phone-shaped screen); zero goes back to 1280x720.
    static void SetDefaultLogicalSize(glm::vec2 size) { defaultLogicalSize_ = size; }

    /// The logical screen size without a Graphics (headless runs and tests).
    static glm::vec2 DefaultLogicalSize();
    /// The logical screen size in use now.
    static glm::vec2 LogicalSize();

    /// Logical pixels per canvas pixel (the interface size included).
    float scaleFactor() const;
    /// The part of the interface size this canvas takes now (1 = none).
    float interfaceFactor() const { return fitted_; }
    /// Works out the interface factor of the screen canvases again (they
    /// share one, see InterfaceFit) and lays them out.
    void Refit();
    /// Lays the canvas out at an interface factor (InterfaceFit tries them).
    void LayOutAt(float factor);
    /// A digest of the tree and of which of its objects are shown.
    std::size_t TreeSize() const;
    /// A number no other canvas of the process has had, a copy included:
    /// what has been fitted is told apart by it, not by an address that the
    /// next scene's canvas may well be given again.
    std::uint64_t identity() const { return identity_.value; }
    /// The canvas size in canvas pixels (covers the whole logical screen).
    glm::vec2 size() const;
    glm::vec2 LogicalToCanvas(glm::vec2 logical) const;
    glm::vec2 CanvasToLogical(glm::vec2 canvasPoint) const;
    SDL_FRect CanvasToLogical(const SDL_FRect& rect) const;

    /// Runs the layouts of the active objects, parents before children.
    void RebuildLayout();
    /// The object of the top-most active raycast target under a point in
    /// canvas pixels, or null. Scroll views hide what lies outside them.
    GameObject* Raycast(glm::vec2 canvasPoint) const;
    /// Draws the tree (layout first): parents under children, siblings in order.
    void Draw(Graphics& graphics);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The logical position of canvas pixel (0, 0).
    glm::vec2 origin() const;
    void LayoutObject(GameObject& object);
    GameObject* RaycastObject(GameObject& object, glm::vec2 point) const;
    void DrawObject(GameObject& object, Graphics& graphics, const SDL_Rect* clip);

    /// Refits when the interface size, the screen or what is shown has changed.
    void RefitIfStale();

    /// Made anew for every canvas, copies included (they copy nothing of it).
    struct Identity {
        std::uint64_t value = Next();
        Identity() = default;
        Identity(const Identity&) : value(Next()) {}
        Identity& operator=(const Identity&) { return *this; }
        static std::uint64_t Next() {
            static std::uint64_t last = 0;
            return ++last;
        }
    };

    int overlayId_ = 0;
    float fitted_ = 1.0f;
    Identity identity_;

    static inline float interfaceScale_ = 1.0f;
    static inline glm::vec2 defaultLogicalSize_{0.0f};
};

} // namespace quillmere::platform
