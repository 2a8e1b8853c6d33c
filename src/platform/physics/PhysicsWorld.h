#pragma once

#include "platform/Handle.h"
#include "platform/physics/RaycastHit2D.h"

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace quillmere::platform {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Scene;

/// The 2D physics world of one scene (Box2D; world units are metres).
///
/// Colliders and rigid bodies join it when they are enabled and leave when
/// they are disabled, deactivated or destroyed. Trigger contacts found by a
/// step are collected while Box2D runs and delivered after the step; leave
/// events owed when a collider leaves between steps are delivered at once.
/// Box2D is never changed while it is stepping: a join or leave asked for
/// then waits for the end of the step.
///
/// A component uses the world of its object's scene; only the active scene's
/// world is stepped (objects kept across scene changes have no physics). An
/// overlap made by motion is reported by the step after the one that made it
/// (Box2D finds new pairs at the end of a step); one made by a teleport or a
/// (re)activation, by the next step.
class PhysicsWorld final : private b2ContactListener {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the world by one fixed step (seconds of game time): pushes
    /// transforms moved by code into the bodies, steps, writes the moving
    /// bodies' positions into their transforms, then delivers trigger events.
    void Step(float seconds);

    /// The colliders whose shapes overlap a circle (world units).
    std::vector<Collider2D*> OverlapCircle(glm::vec2 center, float radius, bool includeTriggers = true);
    /// The first collider on the segment from -> to. Trigger areas are not
    /// seen unless asked for, so rooms' trigger areas do not block the view.
    std::optional<RaycastHit2D> Raycast(glm::vec2 from, glm::vec2 to, bool includeTriggers = false);

    /// Pushes transforms moved by code and changed configured values into
    /// Box2D now, and delivers the leave events that owes (queries and steps
    /// push by themselves).
    void SyncTransforms();

    glm::vec2 gravity() const;
    void SetGravity(glm::vec2 gravity);
    /// Box2D is inside a step.
    bool isLocked() const { return world_.IsLocked(); }
    std::size_t bodyCount() const { return static_cast<std::size_t>(world_.GetBodyCount()); }
    std::size_t colliderCount() const { return colliders_.size(); }
    Scene& scene() const { return *scene_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    struct TriggerEvent {
        bool enter = true;
        bool dropped = false;
        Handle<Collider2D> a;
        Handle<Collider2D> b;
        Handle<GameObject> bodyObjectA; ///< object carrying a's rigid body, when not a's own
        Handle<GameObject> bodyObjectB;
    };

    // Called by the components.
    void Join(Collider2D& collider);
    void Leave(Collider2D& collider);
    void Forget(Collider2D& collider);
    void Join(Rigidbody2D& body);
    void Leave(Rigidbody2D& body);
    void Forget(Rigidbody2D& body);

    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    /// reattach: colliders still active carry on alone (or on a parent's body).
    void RemoveBody(Rigidbody2D& body, bool reattach);
    /// Builds the collider's fixture on the nearest rigid body, or on a static body of its own.
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    void Rebuild(Collider2D& collider);
    Rigidbody2D* NearestBody(const Collider2D& collider) const;
    void IndexBodyOwners() const;
    void RefreshMass(Rigidbody2D& body);
    void SyncFromTransforms();
    void ApplySettings(Rigidbody2D& body);
    void SyncBody(Rigidbody2D& body);
    void SyncCollider(Collider2D& collider);
    void StartMoves(float seconds);
    void WriteBack(Rigidbody2D& body);
    void ApplyPending();
    void DispatchEvents();
    void Deliver(std::size_t index);
    static void SendTo(GameObject& object, Collider2D& other, bool enter);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void Record(b2Contact* contact, bool enter);
    /// Box2D may not be changed now: logs, and stops a debug build.
    bool RefuseIfLocked(const char* what) const;

    Scene* scene_;
    b2World world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    /// The objects that carry a body, sorted, for NearestBody: a collider's
    /// parents are looked up here instead of asking each of their components
    /// whether it is a body (every collider, every step). Remade after a body
    /// comes or goes.
    mutable std::vector<std::pair<const GameObject*, Rigidbody2D*>> bodyOwners_;
    mutable bool bodyOwnersStale_ = true;
    std::vector<TriggerEvent> events_;
    std::vector<Handle<Collider2D>> pendingColliders_;
    std::vector<Handle<Rigidbody2D>> pendingBodies_;
    bool dispatching_ = false;
    bool quiet_ = false; ///< contacts ending now owe no events (teardown)
};

} // namespace quillmere::platform
