/*
 * Builds a Box2D circle fixture from the radius and offset, with the object's scale multiplied in
 * beforehand.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace quillmere::platform {

namespace {
constexpr float kMinimumRadius = 0.005f;
} // namespace

void CircleCollider2D::Describe(FieldSet<CircleCollider2D>& f) {
    DescribeCommon(f);
    f.Add("radius", &CircleCollider2D::radius);
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    // A circle cannot stretch into an ellipse, so the larger scale wins: radius 0.5 at scale (2,
    // -3) gives 1.5.
    float scaled = std::abs(radius) * std::max(std::abs(placement.scale.x), std::abs(placement.scale.y));
    if (!(scaled >= kMinimumRadius)) return nullptr;
    float c = std::cos(placement.angle);
    float s = std::sin(placement.angle);
    // Unlike the radius, the offset scales per axis and keeps the sign, so mirroring moves the
    // centre across.
    glm::vec2 local = offset * placement.scale;
    b2CircleShape shape;
    shape.m_radius = scaled;
    shape.m_p.Set(placement.position.x + c * local.x - s * local.y, placement.position.y + s * local.x + c * local.y);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

} // namespace quillmere::platform
