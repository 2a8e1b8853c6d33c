#pragma once

#include "platform/Component.h"

namespace quillmere {

/// The Watcher: shows up after a door passage, seals the room and fires
/// runes until enough of them are returned by the mirror. Its behaviour comes
/// with the Watcher; for now it is only a component that templates can carry.
class Watcher final : public platform::Component {};

} // namespace quillmere
