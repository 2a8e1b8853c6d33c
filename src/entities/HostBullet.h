#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The Host's projectile, returned by the mirror like a rune. Its behaviour
/// comes with the Host; for now it is only a component that templates can carry.
class HostBullet final : public platform::Component {};

} // namespace quillmere
