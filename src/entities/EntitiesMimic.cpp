#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// The Mimic: its bind and the mirror that breaks it.

void Entities::Mimic() { platform::Log::Info("The Mimic would appear now"); }

void Entities::TakeBindingOff() { platform::Log::Info("The mirror would break the Mimic's bind now"); }

} // namespace quillmere
