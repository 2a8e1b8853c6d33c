#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <glm/glm.hpp>

#include <array>
#include <utility>
#include <vector>

class b2Body;

namespace quillmere::platform {

class Collider2D;
class PhysicsWorld;

/// Dynamic bodies are moved by velocity, forces and collisions; kinematic
/// bodies by their velocity only (nothing pushes them); static ones never move
/// by themselves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::array values{std::pair{"Dynamic", RigidbodyType2D::Dynamic},
                                       std::pair{"Kinematic", RigidbodyType2D::Kinematic},
                                       std::pair{"Static", RigidbodyType2D::Static}};
};

/// Force: a push in newtons, acting over the next step. Impulse: a kick in
/// newton-seconds that changes the velocity at once by impulse / mass.
enum class ForceMode2D { Force, Impulse };

/// A rigid body of the scene's physics world, while it is active and enabled.
/// Colliders on its object and on its children are its fixtures.
///
/// Transform sync: the body starts where the object's transform is; a
/// transform moved by code (a teleport) moves the body before the next step;
/// after each step the transform of a dynamic or kinematic body takes the
/// body's position (and its rotation unless fixedRotation).
///
/// The configured values may be changed at any time; they reach the body
/// before the next step.
class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float linearDamping = 0.0f; ///< drag, 1/s: velocity shrinks by 1 / (1 + step * drag) each step
    float gravityScale = 0.0f;  ///< 0 for the top-down game: nothing falls
    bool fixedRotation = true;
    float mass = 1.0f; ///< kg; whatever the colliders' sizes

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    static void Describe(FieldSet<Rigidbody2D>& f);

    /// World units per second. Kept while the body is out of the world.
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 velocity);
    void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Moves the body to a world position in the next step: a kinematic body
    /// sweeps there (it touches what lies between), other bodies are put there.
    void MovePosition(glm::vec2 position);
    /// The body's world position (the transform's while out of the world).
    glm::vec2 position() const;
    /// The body's rotation, degrees.
    float rotation() const;
    /// The colliders that are fixtures of this body now.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    /// The configured values the body has now; a difference is applied before a step.
    struct AppliedSettings {
        RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
        float linearDamping = 0.0f;
        float gravityScale = 0.0f;
        bool fixedRotation = true;
        float mass = 1.0f;
    };

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    AppliedSettings applied_;
    glm::vec2 velocity_{0.0f};          ///< while there is no body
    glm::vec2 syncedPosition_{0.0f};    ///< the transform's position when body and transform last agreed
    float syncedRotation_ = 0.0f;
    glm::vec2 moveTarget_{0.0f};
    bool hasMoveTarget_ = false;
    bool sweeping_ = false;             ///< a kinematic MovePosition runs in this step
    glm::vec2 velocityBeforeSweep_{0.0f};
    bool wanted_ = false;
    std::size_t worldSlot_ = 0;
};

} // namespace quillmere::platform
