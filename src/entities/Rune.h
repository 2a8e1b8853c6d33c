#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The Watcher's projectile (also fired by spawners); the mirror sends it
/// back. Its behaviour comes with the Watcher; for now it is only a component
/// that templates can carry.
class Rune final : public platform::Component {};

} // namespace quillmere
