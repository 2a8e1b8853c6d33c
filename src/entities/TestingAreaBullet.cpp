/*
 * Registers only the shared projectile fields, and has a returned shot destroy its own shooter if
 * that still exists.
 */
#include "entities/TestingAreaBullet.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace quillmere {

void TestingAreaBullet::Describe(platform::FieldSet<TestingAreaBullet>& f) { DescribeProjectile(f); }

void TestingAreaBullet::HitReturned() {
    if (platform::GameObject* shooter = spawner.get()) platform::Engine::Current().Destroy(*shooter);
}

} // namespace quillmere
