#include "entities/Entities.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace quillmere {

// The Persecutor: the pursuer's launch, the bind with its hands and the jump scare.

void Entities::SpawnPersecutorBullet() { platform::Log::Info("The Persecutor would appear now"); }

void Entities::Persecutor() { platform::Log::Info("The Persecutor's bind would begin now"); }

void Entities::Hand(platform::GameObject& hand) {
    platform::Log::Info("The Persecutor's hand '" + hand.name() + "' would be tapped now");
}

} // namespace quillmere
