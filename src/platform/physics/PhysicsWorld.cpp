#include "platform/physics/PhysicsWorld.h"

namespace quillmere::platform {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}

} // namespace quillmere::platform
