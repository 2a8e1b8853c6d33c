#pragma once

namespace quillmere::platform {

/// Registers Rigidbody2D, BoxCollider2D and CircleCollider2D with the
/// component registry under those names, for content to name them.
void RegisterPhysicsComponents();

} // namespace quillmere::platform
