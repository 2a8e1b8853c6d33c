#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// Happy Face and Pope: the director's answer to greedy searching.

void Entities::HappyFace(bool /*instant*/) { platform::Log::Info("Happy Face would count this search now"); }

void Entities::Pope() { platform::Log::Info("Pope would appear now"); }

} // namespace quillmere
