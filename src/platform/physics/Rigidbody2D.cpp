/*
 * Serves velocity, position and rotation from the Box2D body while there is one, and from the
 * component's own field or the transform while there is none; a null body_ is the switch between
 * the two. Enabling joins the physics world of the object's scene and disabling leaves it. A
 * requested move is only stored here, for the world to carry out in its step.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace quillmere::platform {

// A copy (a template being instantiated) takes the configuration only.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other), bodyType(other.bodyType), linearDamping(other.linearDamping),
      gravityScale(other.gravityScale), fixedRotation(other.fixedRotation), mass(other.mass),
      velocity_(other.velocity()) {}

Rigidbody2D::~Rigidbody2D() {
    // The world keeps raw pointers to its bodies, so it must hear of a destruction while a Box2D
    // body still exists.
    if (world_ && body_) world_->Forget(*this);
}

void Rigidbody2D::Describe(FieldSet<Rigidbody2D>& f) {
    f.Add("bodyType", &Rigidbody2D::bodyType);
    f.Add("linearDamping", &Rigidbody2D::linearDamping);
    f.Add("gravityScale", &Rigidbody2D::gravityScale);
    f.Add("fixedRotation", &Rigidbody2D::fixedRotation);
    f.Add("mass", &Rigidbody2D::mass);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    if (!body_) {
        velocity_ = velocity;
        return;
    }
    // A sweep runs on a velocity of its own, so the value to have after it is kept apart and has
    // to be replaced too.
    if (sweeping_) velocityBeforeSweep_ = velocity;
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
    if (bodyType != RigidbodyType2D::Dynamic) return; // only dynamic bodies are pushed
    if (body_ && !world_->isLocked()) world_->ApplySettings(*this); // a mass set just now counts
    if (mode == ForceMode2D::Impulse) {
        if (body_) {
            body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
        } else {
            // Without a body the impulse is worked out by hand: 6 newton-seconds on 2 kg add 3
            // units per second. A mass of zero or less counts as 1.
            velocity_ += force / (mass > 0.0f ? mass : 1.0f);
        }
        return;
    }
    // A force needs a step to act over, so without a body it is dropped. The true wakes a sleeping
    // body.
    if (body_) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::MovePosition(glm::vec2 position) {
    if (!body_) {
        transform().SetPosition(position);
        return;
    }
    // A second call before the step replaces the first target.
    moveTarget_ = position;
    hasMoveTarget_ = true;
}

glm::vec2 Rigidbody2D::position() const {
    if (!body_) return glm::vec2(transform().position());
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_) return transform().rotation();
    // Box2D keeps angles in radians.
    return glm::degrees(body_->GetAngle());
}

void Rigidbody2D::OnEnable() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    // The object may have changed scenes. The old world has to let go of the body before world_ is
    // overwritten, as nothing here could reach that world afterwards.
    if (world_ && world_ != &scene->physics() && body_) world_->Forget(*this);
    world_ = &scene->physics();
    world_->Join(*this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Leave(*this);
}

} // namespace quillmere::platform
