#pragma once

#include "entities/MirrorProjectile.h"

namespace quillmere {

/// The Host's projectile: a rune of the Host's. A hit on the player costs
/// insane for the Host (and knocks when knock is set); returned by the mirror,
/// it wounds the Host when it touches the object tagged "Host".
class HostBullet final : public MirrorProjectile {
public:
    static void Describe(platform::FieldSet<HostBullet>& f) { DescribeHarmful(f); }

protected:
    const char* ReturnedTag() const override { return "Host"; }
    DeathType Cause() const override { return DeathType::Host; }
    /// After the Host is gone it simply ends.
    void HitReturned() override;
};

} // namespace quillmere
