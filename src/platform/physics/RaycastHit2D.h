#pragma once

#include <glm/glm.hpp>

namespace quillmere::platform {

class Collider2D;

/// The first collider a ray met.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};  ///< where the ray met the collider's edge, world units
    glm::vec2 normal{0.0f}; ///< the edge's outward normal there
    float distance = 0.0f;  ///< from the ray's start, world units
    float fraction = 0.0f;  ///< 0 at the start, 1 at the end
};

} // namespace quillmere::platform
