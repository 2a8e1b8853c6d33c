#pragma once

#include "platform/Component.h"

namespace quillmere {

/// A fixed shooter of runes or practice projectiles. Its behaviour comes with
/// the hazards; for now it is only a component that templates can carry.
class Spawner final : public platform::Component {};

} // namespace quillmere
