#pragma once

#include "platform/physics/Collider2D.h"

namespace quillmere::platform {

/// A circle collider. Its radius grows with the larger of its object's x and y scale.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f; ///< world units (before the object's scale)

    static void Describe(FieldSet<CircleCollider2D>& f);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const override;
    glm::vec2 shapeExtent() const override { return {radius, radius}; }
};

} // namespace quillmere::platform
