#pragma once

#include "platform/Component.h"

namespace quillmere {

/// One jumping ghost of a wave: lingers, then leaps at the player. Its
/// behaviour comes with the jumping ghosts; for now it is only a component
/// that templates can carry.
class Ghost final : public platform::Component {};

} // namespace quillmere
