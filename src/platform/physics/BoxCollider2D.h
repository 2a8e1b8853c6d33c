#pragma once

#include "platform/physics/Collider2D.h"

namespace quillmere::platform {

/// A rectangle collider, axis-aligned in its object's local space.
class BoxCollider2D final : public Collider2D {
public:
    glm::vec2 size{1.0f}; ///< full width and height, world units (before the object's scale)

    static void Describe(FieldSet<BoxCollider2D>& f);

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const override;
    glm::vec2 shapeExtent() const override { return size; }
};

} // namespace quillmere::platform
