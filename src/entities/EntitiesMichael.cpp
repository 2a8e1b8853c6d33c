#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// Michael: the blow that punishes hiding too long.

void Entities::Michael() { platform::Log::Info("Michael would start counting now"); }

void Entities::Michael(bool stop) {
    if (stop) platform::Log::Info("Michael would stop counting now");
}

} // namespace quillmere
