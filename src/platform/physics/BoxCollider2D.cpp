/*
 * Builds a Box2D polygon fixture from the configured size and offset, with the object's scale
 * multiplied in beforehand.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace quillmere::platform {

namespace {
// Box2D cannot build a polygon thinner than its tolerance for merged points.
constexpr float kMinimumHalfExtent = 0.005f;
} // namespace

void BoxCollider2D::Describe(FieldSet<BoxCollider2D>& f) {
    DescribeCommon(f);
    f.Add("size", &BoxCollider2D::size);
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    // SetAsBox takes half extents, and abs keeps a mirrored object valid: size 2 at scale -3 gives
    // 3.
    float hx = std::abs(size.x * placement.scale.x) * 0.5f;
    float hy = std::abs(size.y * placement.scale.y) * 0.5f;
    // The negated test also catches NaN, which fails every comparison and so returns null here.
    if (!(hx >= kMinimumHalfExtent && hy >= kMinimumHalfExtent)) return nullptr;
    float c = std::cos(placement.angle);
    float s = std::sin(placement.angle);
    glm::vec2 local = offset * placement.scale;
    b2Vec2 center(placement.position.x + c * local.x - s * local.y, placement.position.y + s * local.x + c * local.y);
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, center, placement.angle);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

} // namespace quillmere::platform
