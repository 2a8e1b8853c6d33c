#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// The Host: the boss behind its chest.

void Entities::Host() { platform::Log::Info("The Host would appear now"); }

} // namespace quillmere
