#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// The Hunter: one hunt.

void Entities::Hunt() { StartSequence(HunterScript()); }

platform::Sequence Entities::HunterScript() {
    platform::Log::Info("The Hunter would appear now");
    co_return;
}

} // namespace quillmere
