#include "platform/physics/Collider2D.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace quillmere::platform {

// A copy (a template being instantiated) takes the configuration only; it
// joins a world of its own accord when it is enabled.
Collider2D::Collider2D(const Collider2D& other) : Component(other), isTrigger(other.isTrigger), offset(other.offset) {}

Collider2D::~Collider2D() {
    if (world_ && joined_) world_->Forget(*this);
}

bool Collider2D::CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

void Collider2D::OnEnable() {
    Scene* scene = gameObject().scene();
    if (!scene) return;
    if (world_ && world_ != &scene->physics() && joined_) world_->Forget(*this);
    world_ = &scene->physics();
    world_->Join(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Leave(*this);
}

bool Collider2D::BuiltShape::operator==(const BuiltShape& other) const {
    return isTrigger == other.isTrigger && offset == other.offset && extent == other.extent &&
           placement.position == other.placement.position && placement.angle == other.placement.angle &&
           placement.scale == other.placement.scale && owner == other.owner;
}

} // namespace quillmere::platform
