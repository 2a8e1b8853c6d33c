/*
 * Passes a returned projectile's hit to the current Host, if any.
 */
#include "entities/HostBullet.h"

#include "entities/Host.h"

namespace quillmere {

void HostBullet::HitReturned() {
    if (Host* host = Host::Instance()) host->DamageHost();
}

} // namespace quillmere
