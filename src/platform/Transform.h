#pragma once

#include <glm/glm.hpp>

namespace quillmere::platform {

class GameObject;

/// Position, rotation about z and scale of a game object, relative to its
/// parent. World values go through the parent chain on every call (houses
/// are shallow, so this is cheaper than keeping caches coherent).
class Transform final {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    glm::vec3 localPosition{0.0f};
    float localRotation = 0.0f; ///< degrees about z, counter-clockwise
    glm::vec3 localScale{1.0f};

    /// World position (x, y in world units; z kept for sorting).
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    void SetPosition(const glm::vec2& world) { SetPosition(glm::vec3(world, position().z)); }
    /// World rotation about z, degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// Scale along the parent chain (component-wise product).
    glm::vec3 lossyScale() const;

    /// The 2D affine matrix from local to world space.
    glm::mat3 localToWorld() const;
    glm::mat3 localMatrix() const;
    glm::vec2 TransformPoint(const glm::vec2& local) const;
    glm::vec2 InverseTransformPoint(const glm::vec2& world) const;
    /// The world direction of the local x axis (where the object points).
    glm::vec2 right() const;
    glm::vec2 up() const;

private:
    GameObject* owner_;
};

} // namespace quillmere::platform
