#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The Hunter: rushes at the player during a hunt and is thrown back by
/// any protection. Its behaviour comes with the Hunter; for now it is only a
/// component that templates can carry.
class Hunter final : public platform::Component {};

} // namespace quillmere
