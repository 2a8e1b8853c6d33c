#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// The Watcher: it shows up at the door passage after its launch.

void Entities::Watcher() { platform::Log::Info("The Watcher would appear now"); }

} // namespace quillmere
