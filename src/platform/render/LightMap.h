#pragma once

#include "platform/render/Camera2D.h"
#include "platform/render/Light2D.h"
#include "platform/render/Texture.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace quillmere::platform {

class Graphics;

/// Lights the drawn world: a logical-size target is cleared to the ambient
/// colour, every light is added into it, and the result multiplies the frame.
/// Cone and disc shapes are made on the CPU from the light's radii and angles
/// and kept by those parameters (at most kMaxShapes at a time).
class LightMap final {
public:
    static constexpr int kShapeSize = 256; ///< pixels across a light shape
    static constexpr std::size_t kMaxShapes = 64;

    /// Draws the light map over the current frame; returns the lights drawn.
    int Apply(Graphics& graphics, const ViewTransform& view, const std::vector<Light2D*>& lights,
              const glm::vec3& ambient);

    /// The falloff of a spot or point light at a point, 0..1; `local` is in
    /// units of the outer radius, the cone pointing along +y. Exposed for tests.
    static float Falloff(glm::vec2 local, float innerRadiusRatio, float innerAngle, float outerAngle);
    /// The shape picture for the parameters (made once and kept).
    std::shared_ptr<Texture> ShapeFor(float innerRadiusRatio, float innerAngle, float outerAngle);
    std::size_t cachedShapes() const { return shapes_.size(); }

private:
    using Key = std::tuple<int, int, int>;

    bool DrawLight(Graphics& graphics, const ViewTransform& view, const Light2D& light);
    bool DrawShaped(Graphics& graphics, const ViewTransform& view, const Light2D& light);
    bool DrawCookie(Graphics& graphics, const ViewTransform& view, const Light2D& light);
    void DrawGlobal(Graphics& graphics, const Light2D& light);

    std::map<Key, std::shared_ptr<Texture>> shapes_;
};

} // namespace quillmere::platform
