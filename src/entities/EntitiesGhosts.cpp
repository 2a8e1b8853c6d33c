#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// Jumping ghosts: one wave around the director.

void Entities::JumpingGhosts() { StartSequence(GhostsScript()); }

platform::Sequence Entities::GhostsScript() {
    platform::Log::Info("Jumping ghosts would appear now");
    co_return;
}

} // namespace quillmere
