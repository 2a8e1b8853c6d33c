#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The Persecutor's pursuer: appears in the middle of the player's room, homes in
/// after a delay and binds the player on touch. Its behaviour comes with the
/// Persecutor; for now it is only a component that templates can carry.
class PersecutorBullet final : public platform::Component {};

} // namespace quillmere
