#pragma once

#include "entities/MirrorProjectile.h"

namespace quillmere {

/// The Watcher's projectile, also fired by the rune spawners. A hit on the
/// player costs insane (and knocks when knock is set); returned by the
/// mirror, it harms only an object tagged "Watcher", through the live
/// Watcher's Damage().
class Rune final : public MirrorProjectile {
public:
    static void Describe(platform::FieldSet<Rune>& f) { DescribeHarmful(f); }

protected:
    const char* ReturnedTag() const override { return "Watcher"; }
    DeathType Cause() const override { return DeathType::Watcher; }
    /// No Watcher alive (a spawner's rune, a Watcher already dead): it simply ends.
    void HitReturned() override;
};

} // namespace quillmere
