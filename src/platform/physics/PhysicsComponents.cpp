/*
 * Enters the concrete 2D physics components in the shared registry; Collider2D is abstract, so it
 * has no entry.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace quillmere::platform {

void RegisterPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Content refers to these strings, so changing one breaks content using it.
    registry.Register<Rigidbody2D>("Rigidbody2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<CircleCollider2D>("CircleCollider2D");
}

} // namespace quillmere::platform
