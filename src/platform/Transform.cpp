/*
 * Converts between a transform's local fields and world space. Points pass through 2D affine
 * matrices multiplied up the parent chain, while z, rotation and scale travel beside them as plain
 * sums and products. The setters work backwards from a world value and write only the object's own
 * local fields.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"

#include <cmath>

namespace quillmere::platform {

namespace {

// Scales first, then turns, then moves: with position (5, 0), 90 degrees and scale (2, 2), the
// local point (1, 0) ends at (5, 2).
glm::mat3 Compose(const glm::vec3& position, float degrees, const glm::vec3& scale) {
    float radians = glm::radians(degrees);
    float c = std::cos(radians);
    float s = std::sin(radians);
    // Columns: x axis, y axis, translation (column-major, as glm stores it).
    return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, position.x, position.y, 1.0f);
}

} // namespace

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat3 Transform::localMatrix() const { return Compose(localPosition, localRotation, localScale); }

glm::mat3 Transform::localToWorld() const {
    glm::mat3 m = localMatrix();
    // Ancestors multiply from the left, so a point passes through the nearest parent first and the
    // root last.
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition;
    glm::vec3 world = p->localToWorld() * glm::vec3(localPosition.x, localPosition.y, 1.0f);
    float z = localPosition.z;
    // The 2D matrix has no place for z, so it is summed over the ancestors: local 1 under parents
    // at 2 and 5 gives 8.
    for (Transform* q = p; q; q = q->parent()) z += q->localPosition.z;
    return {world.x, world.y, z};
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    if (!p) {
        localPosition = world;
        return;
    }
    // The inverse exists only while no x or y scale on the parent chain is zero.
    glm::vec3 local = glm::inverse(p->localToWorld()) * glm::vec3(world.x, world.y, 1.0f);
    float parentZ = p->position().z;
    localPosition = {local.x, local.y, world.z - parentZ};
}

float Transform::rotation() const {
    float total = localRotation;
    for (Transform* p = parent(); p; p = p->parent()) total += p->localRotation;
    return total;
}

void Transform::SetRotation(float worldDegrees) {
    Transform* p = parent();
    localRotation = worldDegrees - (p ? p->rotation() : 0.0f);
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 scale = localScale;
    for (Transform* p = parent(); p; p = p->parent()) scale *= p->localScale;
    return scale;
}

glm::vec2 Transform::TransformPoint(const glm::vec2& local) const {
    glm::vec3 world = localToWorld() * glm::vec3(local, 1.0f);
    return {world.x, world.y};
}

glm::vec2 Transform::InverseTransformPoint(const glm::vec2& world) const {
    glm::vec3 local = glm::inverse(localToWorld()) * glm::vec3(world, 1.0f);
    return {local.x, local.y};
}

glm::vec2 Transform::right() const {
    float radians = glm::radians(rotation());
    return {std::cos(radians), std::sin(radians)};
}

glm::vec2 Transform::up() const {
    float radians = glm::radians(rotation());
    return {-std::sin(radians), std::cos(radians)};
}

} // namespace quillmere::platform
