#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <glm/glm.hpp>

#include <string_view>

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace quillmere::platform {

class PhysicsWorld;
class Rigidbody2D;

/// Base of the 2D colliders. A collider takes part in the scene's physics
/// world while it is active and enabled: as a fixture of the nearest
/// Rigidbody2D on its object or its parents (at its place relative to that
/// body), or else on a static body of its own that follows its transform.
///
/// With isTrigger set it is a trigger area: it never pushes anything, and
/// OnTriggerEnter2D / OnTriggerExit2D reach every component of both objects
/// in the contact (and of the objects carrying their rigid bodies) after the
/// physics step. Disabling the collider or deactivating its object takes it
/// out of the world and delivers the leave events it owes at once.
///
/// The configured values (isTrigger, offset and the shape's size) may be
/// changed at any time; the fixture is rebuilt before the next step.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    glm::vec2 offset{0.0f}; ///< centre of the shape in the object's local space, world units

    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    /// The rigid body this collider is a fixture of; null on its own static body
    /// or while it is out of the world.
    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    bool CompareTag(std::string_view tag) const;
    /// In the world now with a usable shape (a shape of no size detects nothing).
    bool isTouchable() const { return fixture_ != nullptr; }

    /// Where the shape goes in the body's frame: the object's place relative
    /// to the body (world units, radians) and the object's scale.
    struct Placement {
        glm::vec2 position{0.0f};
        float angle = 0.0f;
        glm::vec2 scale{1.0f};
    };

protected:
    Collider2D() = default;

    void OnEnable() override;
    void OnDisable() override;

    /// Adds the shape to body with def's settings; null when the shape has no size.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) const = 0;
    /// The shape's configured extent (a box's size, a circle's radius), to see changes.
    virtual glm::vec2 shapeExtent() const = 0;

    template <class T>
    static void DescribeCommon(FieldSet<T>& f) {
        f.Add("isTrigger", &Collider2D::isTrigger);
        f.Add("offset", &Collider2D::offset);
    }

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    /// What the fixture was built from; a difference means rebuild.
    struct BuiltShape {
        bool isTrigger = false;
        glm::vec2 offset{0.0f};
        glm::vec2 extent{0.0f};
        Placement placement;
        const Rigidbody2D* owner = nullptr; ///< the body it was built on (null: its own)
        bool operator==(const BuiltShape& other) const;
    };

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr; ///< body this collider is a fixture of
    b2Body* ownBody_ = nullptr;        ///< its own static body, without a rigid body
    b2Fixture* fixture_ = nullptr;
    BuiltShape built_;
    glm::vec2 ownBodyPosition_{0.0f}; ///< transform the own body was placed at
    float ownBodyRotation_ = 0.0f;
    bool wanted_ = false; ///< active and enabled: belongs in the world
    bool joined_ = false; ///< in the world's list (the fixture may still be missing)
    bool warnedNoSize_ = false;
    std::size_t worldSlot_ = 0;
};

} // namespace quillmere::platform
