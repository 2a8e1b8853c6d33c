#pragma once

#include "platform/render/Camera2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace quillmere::platform {

class Graphics;

/// Lights the drawn world: the frame is multiplied by a light map, the
/// ambient colour plus every light added into it.
///
/// Only the part of the map that a spot, point or sprite light reaches is
/// drawn (a logical-size target, cleared and composited over the union of
/// the lights' rectangles alone), and each light is drawn only over the
/// rectangle its non-black pixels can reach (a cone is a small part of its
/// square); the rest of the frame, and the whole of it when no such light
/// is in view, is multiplied by the ambient level directly, without a map.
/// Global lights add evenly everywhere, so they raise that level. The result
/// is the same, pixel for pixel, as drawing the whole map.
/// Cone and disc shapes are made on the CPU from the light's radii and angles
/// and kept by those parameters (at most kMaxShapes at a time).
class LightMap final {
public:
    static constexpr int kShapeSize = 256; ///< pixels across a light shape
    static constexpr std::size_t kMaxShapes = 64;

    /// Draws this frame's light map on its own target (before the frame is
    /// begun, so that the frame is then drawn without a switch of target
    /// in between); returns the lights drawn.
    int Draw(Graphics& graphics, const ViewTransform& view, const std::vector<Light2D*>& lights,
             const glm::vec3& ambient);
    /// Multiplies the current frame by the map Draw made.
    void Composite(Graphics& graphics);

    /// The falloff of a spot or point light at a point, 0..1; `local` is in
    /// units of the outer radius, the cone pointing along +y. Exposed for tests.
    static float Falloff(glm::vec2 local, float innerRadiusRatio, float innerAngle, float outerAngle);
    /// The shape picture for the parameters (made once and kept).
    std::shared_ptr<Texture> ShapeFor(float innerRadiusRatio, float innerAngle, float outerAngle);
    std::size_t cachedShapes() const { return shapes_.size(); }

private:
    using Key = std::tuple<int, int, int>;

    /// A cone or disc picture, with the convex outline (in texture pixels)
    /// of everything its filtering can draw non-black.
    struct Shape {
        std::shared_ptr<Texture> texture;
        std::vector<glm::vec2> outline;
    };

    /// A spot, point or sprite light placed on screen, ready to add.
    struct Placed {
        SDL_Texture* texture = nullptr;
        const SDL_Rect* source = nullptr; ///< null: the whole texture
        SDL_FRect dest{};
        SDL_FPoint pivot{};
        double angle = 0.0;
        glm::vec3 contribution{0.0f};
        bool cookie = false;
        SDL_Rect reach{}; ///< whole pixels of the frame it can change
    };

    const Shape* ShapeOf(float innerRadiusRatio, float innerAngle, float outerAngle);
    bool PlaceShaped(Graphics& graphics, const ViewTransform& view, const Light2D& light, Placed& placed);
    bool PlaceCookie(Graphics& graphics, const ViewTransform& view, const Light2D& light, Placed& placed);
    /// The whole-pixel rectangle of the frame within which the placed quad
    /// can draw: around the points of `outline` (texture pixels of a
    /// picture `size` pixels across), or the whole turned quad without one.
    static SDL_Rect Reach(const Placed& placed, const std::vector<glm::vec2>* outline, float size);
    /// Splits the frame into the union of the lights' reaches (lit_) and
    /// the rest (unlit_), each as few rectangles.
    void Partition();

    std::map<Key, Shape> shapes_;
    std::vector<Placed> placed_;
    std::vector<SDL_Rect> lit_;
    std::vector<SDL_Rect> unlit_;
    SDL_Texture* target_ = nullptr; ///< the map, when Draw drew one
    SDL_Color base_{255, 255, 255, 255}; ///< its level where no light reaches
};

} // namespace quillmere::platform
