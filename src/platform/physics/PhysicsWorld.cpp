#include "platform/physics/PhysicsWorld.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>

namespace quillmere::platform {

namespace {

// Box2D's recommended solver iterations; plenty for a house of boxes.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

/// The collider's place in the frame of the body it goes on, from the local
/// transforms between the two objects alone: the same every step while
/// nothing is moved by code, however the body moves.
Collider2D::Placement PlaceIn(const Collider2D& collider, const Rigidbody2D* body) {
    Collider2D::Placement placement;
    const GameObject& own = collider.gameObject();
    placement.scale = glm::vec2(own.transform().lossyScale());
    if (!body || &body->gameObject() == &own) return placement;
    glm::mat3 chain(1.0f);
    float degrees = 0.0f;
    for (const GameObject* o = &own; o && o != &body->gameObject(); o = o->parent()) {
        chain = o->transform().localMatrix() * chain;
        degrees += o->transform().localRotation;
    }
    placement.position = glm::vec2(chain[2]) * glm::vec2(body->gameObject().transform().lossyScale());
    placement.angle = glm::radians(degrees);
    return placement;
}

template <class T>
void SwapRemove(std::vector<T*>& list, T& item, std::size_t T::*slot) {
    std::size_t index = item.*slot;
    if (index >= list.size() || list[index] != &item) return;
    list[index] = list.back();
    list[index]->*slot = index;
    list.pop_back();
}

class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape& probe, bool includeTriggers, std::vector<Collider2D*>& out)
        : probe_(probe), includeTriggers_(includeTriggers), out_(out) {
        probeTransform_.SetIdentity();
    }
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->IsSensor() && !includeTriggers_) return true;
        if (b2TestOverlap(fixture->GetShape(), 0, &probe_, 0, fixture->GetBody()->GetTransform(), probeTransform_)) {
            out_.push_back(ColliderOf(fixture));
        }
        return true;
    }

private:
    const b2Shape& probe_;
    b2Transform probeTransform_;
    bool includeTriggers_;
    std::vector<Collider2D*>& out_;
};

class FirstHit final : public b2RayCastCallback {
public:
    explicit FirstHit(bool includeTriggers) : includeTriggers_(includeTriggers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        if (fixture->IsSensor() && !includeTriggers_) return -1.0f; // look through it
        hit = RaycastHit2D{ColliderOf(fixture), ToGlm(point), ToGlm(normal), 0.0f, fraction};
        return fraction; // only nearer hits from now on
    }
    std::optional<RaycastHit2D> hit;

private:
    bool includeTriggers_;
};

} // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), world_(b2Vec2(0.0f, -9.81f)) {
    world_.SetContactListener(this);
    // Trigger areas must notice a body that stands still in them (a door
    // opening under a waiting player), so nothing ever falls asleep.
    world_.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Box2D frees its bodies with the world; the components only forget them.
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->joined_ = false;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (auto& handle : pendingColliders_) {
        if (Collider2D* c = handle.get(); c && c->world_ == this) c->world_ = nullptr;
    }
    for (auto& handle : pendingBodies_) {
        if (Rigidbody2D* rb = handle.get(); rb && rb->world_ == this) rb->world_ = nullptr;
    }
    world_.SetContactListener(nullptr);
}

// Step -------------------------------------------------------------------------

void PhysicsWorld::Step(float seconds) {
    if (RefuseIfLocked("a step inside a step")) return;
    SyncFromTransforms();
    StartMoves(seconds);
    world_.Step(seconds, kVelocityIterations, kPositionIterations);
    ApplyPending();
    for (Rigidbody2D* rb : bodies_) WriteBack(*rb);
    DispatchEvents();
}

void PhysicsWorld::SyncTransforms() {
    SyncFromTransforms();
    DispatchEvents();
}

void PhysicsWorld::SyncFromTransforms() {
    if (world_.IsLocked()) return;
    ApplyPending(); // colliders enabled since the last step join first
    for (Rigidbody2D* rb : bodies_) {
        ApplySettings(*rb);
        SyncBody(*rb);
    }
    for (Collider2D* c : colliders_) SyncCollider(*c);
}

void PhysicsWorld::ApplySettings(Rigidbody2D& rb) {
    Rigidbody2D::AppliedSettings& applied = rb.applied_;
    b2Body& body = *rb.body_;
    bool massChanged = rb.mass != applied.mass;
    if (rb.bodyType != applied.bodyType) {
        body.SetType(ToB2(rb.bodyType));
        applied.bodyType = rb.bodyType;
        massChanged = true;
    }
    if (rb.linearDamping != applied.linearDamping) {
        body.SetLinearDamping(rb.linearDamping);
        applied.linearDamping = rb.linearDamping;
    }
    if (rb.gravityScale != applied.gravityScale) {
        body.SetGravityScale(rb.gravityScale);
        applied.gravityScale = rb.gravityScale;
    }
    if (rb.fixedRotation != applied.fixedRotation) {
        body.SetFixedRotation(rb.fixedRotation);
        applied.fixedRotation = rb.fixedRotation;
        massChanged = true;
    }
    if (massChanged) RefreshMass(rb);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    glm::vec2 position(t.position());
    float rotation = t.rotation();
    if (position == rb.syncedPosition_ && rotation == rb.syncedRotation_) return;
    // Moved by code since the last step: the body jumps there.
    rb.body_->SetTransform(ToB2(position), glm::radians(rotation));
    rb.syncedPosition_ = position;
    rb.syncedRotation_ = rotation;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    Rigidbody2D* owner = NearestBody(c);
    Collider2D::BuiltShape now{c.isTrigger, c.offset, c.shapeExtent(), PlaceIn(c, owner), owner};
    if (!(now == c.built_)) {
        Rebuild(c);
        return;
    }
    if (!c.ownBody_) return;
    const Transform& t = c.transform();
    glm::vec2 position(t.position());
    float rotation = t.rotation();
    if (position == c.ownBodyPosition_ && rotation == c.ownBodyRotation_) return;
    c.ownBody_->SetTransform(ToB2(position), glm::radians(rotation));
    c.ownBodyPosition_ = position;
    c.ownBodyRotation_ = rotation;
}

void PhysicsWorld::StartMoves(float seconds) {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMoveTarget_) continue;
        rb->hasMoveTarget_ = false;
        b2Body& body = *rb->body_;
        glm::vec2 travel = rb->moveTarget_ - ToGlm(body.GetPosition());
        // Box2D moves nothing farther than b2_maxTranslation in one step; a
        // longer move is a jump.
        bool sweepable = glm::length(travel) < 0.9f * b2_maxTranslation;
        if (rb->bodyType == RigidbodyType2D::Kinematic && seconds > 0.0f && sweepable) {
            // Sweep there within this step, then take the own velocity back.
            rb->velocityBeforeSweep_ = ToGlm(body.GetLinearVelocity());
            rb->sweeping_ = true;
            body.SetLinearVelocity(ToB2(travel / seconds));
        } else {
            body.SetTransform(ToB2(rb->moveTarget_), body.GetAngle());
            Transform& t = rb->transform();
            t.SetPosition(rb->moveTarget_);
            rb->syncedPosition_ = glm::vec2(t.position());
        }
    }
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb) {
    b2Body& body = *rb.body_;
    if (rb.sweeping_) {
        body.SetLinearVelocity(ToB2(rb.velocityBeforeSweep_));
        rb.sweeping_ = false;
    }
    if (body.GetType() == b2_staticBody) return;
    Transform& t = rb.transform();
    glm::vec2 position = ToGlm(body.GetPosition());
    glm::vec3 current = t.position();
    if (glm::vec2(current) != position) t.SetPosition(glm::vec3(position, current.z));
    if (!rb.fixedRotation) t.SetRotation(glm::degrees(body.GetAngle()));
    // What the transform reads now is what counts as "not moved by code".
    rb.syncedPosition_ = glm::vec2(t.position());
    rb.syncedRotation_ = t.rotation();
}

void PhysicsWorld::ApplyPending() {
    if (pendingBodies_.empty() && pendingColliders_.empty()) return;
    std::vector<Handle<Rigidbody2D>> bodies;
    bodies.swap(pendingBodies_);
    std::vector<Handle<Collider2D>> colliders;
    colliders.swap(pendingColliders_);
    // Bodies first, so that colliders waiting with them find their body.
    for (auto& handle : bodies) {
        Rigidbody2D* rb = handle.get();
        if (!rb || rb->world_ != this) continue;
        if (rb->wanted_ && !rb->body_) AddBody(*rb);
        else if (!rb->wanted_ && rb->body_) RemoveBody(*rb, true);
    }
    for (auto& handle : colliders) {
        Collider2D* c = handle.get();
        if (!c || c->world_ != this) continue;
        if (c->wanted_ && !c->joined_) AddCollider(*c);
        else if (!c->wanted_ && c->joined_) RemoveCollider(*c);
    }
}

// Joining and leaving ---------------------------------------------------------

void PhysicsWorld::Join(Collider2D& c) {
    c.wanted_ = true;
    // Joined at the next step or query, not now: a room copied from its
    // template wakes up and is switched off again in the same frame, and its
    // colliders then never touch Box2D at all.
    if (!c.joined_) pendingColliders_.push_back(c.handle<Collider2D>());
}

void PhysicsWorld::Leave(Collider2D& c) {
    c.wanted_ = false;
    if (!c.joined_) return; // still waiting to join: it simply never will
    if (world_.IsLocked()) {
        pendingColliders_.push_back(c.handle<Collider2D>());
        return;
    }
    if (c.joined_) RemoveCollider(c);
    // The leave events it owes go out now, to both sides.
    DispatchEvents();
}

void PhysicsWorld::Forget(Collider2D& c) {
    RefuseIfLocked("a collider destroyed during a step");
    quiet_ = true;
    if (c.joined_) RemoveCollider(c);
    quiet_ = false;
    c.world_ = nullptr;
}

void PhysicsWorld::Join(Rigidbody2D& rb) {
    rb.wanted_ = true;
    if (world_.IsLocked()) {
        pendingBodies_.push_back(rb.handle<Rigidbody2D>());
        return;
    }
    if (!rb.body_) AddBody(rb);
    DispatchEvents();
}

void PhysicsWorld::Leave(Rigidbody2D& rb) {
    rb.wanted_ = false;
    if (world_.IsLocked()) {
        pendingBodies_.push_back(rb.handle<Rigidbody2D>());
        return;
    }
    if (rb.body_) RemoveBody(rb, true);
    DispatchEvents();
}

void PhysicsWorld::Forget(Rigidbody2D& rb) {
    RefuseIfLocked("a rigid body destroyed during a step");
    quiet_ = true;
    if (rb.body_) RemoveBody(rb, false);
    quiet_ = false;
    rb.world_ = nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    c.joined_ = true;
    c.worldSlot_ = colliders_.size();
    colliders_.push_back(&c);
    Attach(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    Detach(c);
    SwapRemove(colliders_, c, &Collider2D::worldSlot_);
    c.joined_ = false;
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    glm::vec2 position(t.position());
    float rotation = t.rotation();
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = ToB2(position);
    def.angle = glm::radians(rotation);
    def.linearVelocity = ToB2(rb.velocity_);
    def.linearDamping = rb.linearDamping;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.fixedRotation;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
    rb.body_ = world_.CreateBody(&def);
    rb.applied_ = {rb.bodyType, rb.linearDamping, rb.gravityScale, rb.fixedRotation, rb.mass};
    rb.syncedPosition_ = position;
    rb.syncedRotation_ = rotation;
    rb.hasMoveTarget_ = false;
    rb.sweeping_ = false;
    rb.worldSlot_ = bodies_.size();
    bodies_.push_back(&rb);
    bodyOwnersStale_ = true;
    RefreshMass(rb);
    // Colliders already in the world (on a static body of their own, or on a
    // parent's body) that now belong to this body move onto it.
    std::vector<Collider2D*> found;
    rb.gameObject().GetComponentsInChildren(found);
    for (Collider2D* c : found) {
        if (c->joined_ && c->world_ == this && c->built_.owner != &rb && NearestBody(*c) == &rb) Rebuild(*c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb, bool reattach) {
    rb.velocity_ = ToGlm(rb.body_->GetLinearVelocity());
    std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached) Detach(*c);
    rb.colliders_.clear();
    world_.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    rb.sweeping_ = false;
    SwapRemove(bodies_, rb, &Rigidbody2D::worldSlot_);
    bodyOwnersStale_ = true;
    if (!reattach) return;
    // Only the rigid body went (its component disabled): its colliders stay
    // in the world on their own. When the whole object was deactivated they
    // are inactive already and leave by themselves.
    for (Collider2D* c : attached) {
        if (c->joined_ && c->isActiveAndEnabled()) Attach(*c);
    }
}

void PhysicsWorld::Attach(Collider2D& c) {
    Rigidbody2D* rb = NearestBody(c);
    Collider2D::Placement placement = PlaceIn(c, rb);
    c.built_ = {c.isTrigger, c.offset, c.shapeExtent(), placement, rb};
    c.fixture_ = nullptr;
    c.ownBody_ = nullptr;
    c.rigidbody_ = nullptr;

    b2FixtureDef def;
    def.isSensor = c.isTrigger;
    def.density = c.isTrigger ? 0.0f : 1.0f; // a trigger area weighs nothing, nor shifts the centre
    def.friction = 0.0f; // top-down: bodies slide along walls
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    if (rb) {
        c.fixture_ = c.CreateFixture(*rb->body_, def, placement);
        if (c.fixture_) {
            c.rigidbody_ = rb;
            rb->colliders_.push_back(&c);
            RefreshMass(*rb);
        }
    } else {
        const Transform& t = c.transform();
        b2BodyDef bodyDef;
        bodyDef.type = b2_staticBody;
        c.ownBodyPosition_ = glm::vec2(t.position());
        c.ownBodyRotation_ = t.rotation();
        bodyDef.position = ToB2(c.ownBodyPosition_);
        bodyDef.angle = glm::radians(c.ownBodyRotation_);
        b2Body* body = world_.CreateBody(&bodyDef);
        c.fixture_ = c.CreateFixture(*body, def, placement);
        if (c.fixture_) c.ownBody_ = body;
        else world_.DestroyBody(body);
    }
    if (!c.fixture_ && !c.warnedNoSize_) {
        c.warnedNoSize_ = true;
        Log::Warning("The collider on '" + c.gameObject().Path() + "' has no size; it touches nothing");
    }
}

void PhysicsWorld::Detach(Collider2D& c) {
    // The fixture goes while the collider still knows its body, so the leave
    // events Box2D reports for it name the right objects.
    if (c.fixture_) {
        if (c.ownBody_) world_.DestroyBody(c.ownBody_);
        else if (c.rigidbody_ && c.rigidbody_->body_) c.rigidbody_->body_->DestroyFixture(c.fixture_);
    }
    if (Rigidbody2D* rb = c.rigidbody_) {
        std::erase(rb->colliders_, &c);
        if (rb->body_) RefreshMass(*rb);
    }
    c.fixture_ = nullptr;
    c.ownBody_ = nullptr;
    c.rigidbody_ = nullptr;
}

void PhysicsWorld::Rebuild(Collider2D& c) {
    Detach(c);
    Attach(c);
}

Rigidbody2D* PhysicsWorld::NearestBody(const Collider2D& c) const {
    if (bodyOwnersStale_) IndexBodyOwners();
    if (bodyOwners_.empty()) return nullptr;
    for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
        const auto it = std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(), o,
                                         [](const auto& entry, const GameObject* key) { return entry.first < key; });
        if (it != bodyOwners_.end() && it->first == o) return it->second;
    }
    return nullptr;
}

void PhysicsWorld::IndexBodyOwners() const {
    bodyOwnersStale_ = false;
    bodyOwners_.clear();
    for (Rigidbody2D* rb : bodies_) {
        if (rb->body_ && rb->world_ == this) bodyOwners_.emplace_back(&rb->gameObject(), rb);
    }
    std::sort(bodyOwners_.begin(), bodyOwners_.end());
    // Two bodies on one object: the one listed first among its components counts.
    auto place = [](const Rigidbody2D* rb) {
        const auto& list = rb->gameObject().components();
        return std::find_if(list.begin(), list.end(), [rb](const auto& c) { return c.get() == rb; }) - list.begin();
    };
    for (std::size_t i = 1; i < bodyOwners_.size(); ++i) {
        if (bodyOwners_[i].first != bodyOwners_[i - 1].first) continue;
        if (place(bodyOwners_[i].second) < place(bodyOwners_[i - 1].second)) bodyOwners_[i - 1].second = bodyOwners_[i].second;
        bodyOwners_.erase(bodyOwners_.begin() + static_cast<std::ptrdiff_t>(i--));
    }
}

void PhysicsWorld::RefreshMass(Rigidbody2D& rb) {
    b2Body& body = *rb.body_;
    rb.applied_.mass = rb.mass;
    if (body.GetType() != b2_dynamicBody) return;
    // The configured mass wins over the shapes' area; the shapes still give
    // the centre and, for a rotating body, the spread of the mass.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    float mass = rb.mass > 0.0f ? rb.mass : 1.0f;
    data.I = data.mass > 0.0f ? data.I * (mass / data.mass) : 0.0f;
    data.mass = mass;
    body.SetMassData(&data);
}

// Trigger events ----------------------------------------------------------------

void PhysicsWorld::BeginContact(b2Contact* contact) { Record(contact, true); }
void PhysicsWorld::EndContact(b2Contact* contact) { Record(contact, false); }

void PhysicsWorld::Record(b2Contact* contact, bool enter) {
    // Runs inside Box2D (a step, or a fixture being destroyed): only take notes.
    if (quiet_) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) return; // solid against solid: a collision, no trigger
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return;
    TriggerEvent event;
    event.enter = enter;
    event.a = a->handle<Collider2D>();
    event.b = b->handle<Collider2D>();
    if (a->rigidbody_ && &a->rigidbody_->gameObject() != &a->gameObject())
        event.bodyObjectA = a->rigidbody_->gameObject().handle();
    if (b->rigidbody_ && &b->rigidbody_->gameObject() != &b->gameObject())
        event.bodyObjectB = b->rigidbody_->gameObject().handle();
    events_.push_back(std::move(event));
}

void PhysicsWorld::DispatchEvents() {
    // Handlers may make more events (deactivating something that touches);
    // they join the end of this walk.
    if (dispatching_ || world_.IsLocked() || events_.empty()) return;
    dispatching_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) Deliver(i);
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Deliver(std::size_t index) {
    TriggerEvent event = events_[index]; // a copy: delivering may add events
    if (event.dropped) return;
    Collider2D* a = event.a.get();
    Collider2D* b = event.b.get();
    if (!a || !b) return;
    if (event.enter && (!a->fixture_ || !b->fixture_)) {
        // One side left (a handler earlier in this walk deactivated it) before
        // it heard of the contact; its leave waits further on and goes too.
        for (std::size_t j = index + 1; j < events_.size(); ++j) {
            TriggerEvent& later = events_[j];
            bool samePair = (later.a.raw() == a && later.b.raw() == b) || (later.a.raw() == b && later.b.raw() == a);
            if (!later.enter && !later.dropped && samePair) {
                later.dropped = true;
                break;
            }
        }
        return;
    }
    GameObject& objectA = a->gameObject();
    GameObject& objectB = b->gameObject();
    // Both sides going at once (a scene unloading): the contact ends silently.
    if (!event.enter && objectA.destroyed() && objectB.destroyed()) return;
    SendTo(objectA, *b, event.enter);
    if (GameObject* carrier = event.bodyObjectA.get(); carrier && carrier != &objectA) SendTo(*carrier, *b, event.enter);
    SendTo(objectB, *a, event.enter);
    if (GameObject* carrier = event.bodyObjectB.get(); carrier && carrier != &objectB) SendTo(*carrier, *a, event.enter);
}

void PhysicsWorld::SendTo(GameObject& object, Collider2D& other, bool enter) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (enter) ComponentLife::TriggerEnter(c, other);
        else ComponentLife::TriggerExit(c, other);
    }
}

bool PhysicsWorld::RefuseIfLocked(const char* what) const {
    if (!world_.IsLocked()) return false;
    Log::Error(std::string("The physics world is stepping: ") + what + " is refused");
    assert(false && "Box2D must not be changed while it steps");
    return true;
}

// Queries ---------------------------------------------------------------------

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(glm::vec2 center, float radius, bool includeTriggers) {
    std::vector<Collider2D*> found;
    if (!(radius >= 0.0f)) return found;
    SyncFromTransforms(); // events this makes wait for the next step
    b2CircleShape probe;
    probe.m_p = ToB2(center);
    probe.m_radius = radius;
    b2AABB box;
    box.lowerBound = ToB2(center - glm::vec2(radius));
    box.upperBound = ToB2(center + glm::vec2(radius));
    OverlapQuery query(probe, includeTriggers, found);
    world_.QueryAABB(&query, box);
    return found;
}

std::optional<RaycastHit2D> PhysicsWorld::Raycast(glm::vec2 from, glm::vec2 to, bool includeTriggers) {
    if (from == to) return std::nullopt;
    SyncFromTransforms();
    FirstHit callback(includeTriggers);
    world_.RayCast(&callback, ToB2(from), ToB2(to));
    if (callback.hit) callback.hit->distance = callback.hit->fraction * glm::length(to - from);
    return callback.hit;
}

glm::vec2 PhysicsWorld::gravity() const { return ToGlm(world_.GetGravity()); }
void PhysicsWorld::SetGravity(glm::vec2 gravity) { world_.SetGravity(ToB2(gravity)); }

} // namespace quillmere::platform
