#pragma once

#include "entities/MirrorProjectile.h"

namespace quillmere {

/// The practice projectile of a testing area: it costs the player nothing,
/// and one returned by the mirror that touches any object tagged "Spawner"
/// destroys the spawner that fired it (not necessarily the one it touched).
class TestingAreaBullet final : public MirrorProjectile {
public:
    static void Describe(platform::FieldSet<TestingAreaBullet>& f);

protected:
    const char* ReturnedTag() const override { return "Spawner"; }
    DeathType Cause() const override { return DeathType::Darkness; }
    /// Harmless: it only ends.
    void HitPlayer(Player&) override {}
    void HitReturned() override;
};

} // namespace quillmere
