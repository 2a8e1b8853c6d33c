#include "entities/Spawner.h"

#include "entities/MirrorProjectile.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/Prototype.h"

namespace quillmere {

void Spawner::Describe(platform::FieldSet<Spawner>& f) {
    f.Add("bullet", &Spawner::bullet).Add("startDelay", &Spawner::startDelay).Add("delay", &Spawner::delay);
}

void Spawner::Start() {
    started_ = true;
    Arm();
}

void Spawner::OnEnable() {
    // Deactivation (the player left the room) ends repeated calls for good;
    // a spawner that exists keeps firing, so it re-arms when it is back.
    if (started_) Arm();
}

void Spawner::Arm() {
    CancelInvoke("Spawn");
    InvokeRepeating("Spawn", startDelay, delay, [this] { Spawn(); });
}

void Spawner::Spawn() {
    const platform::Prototype* made = bullet.get();
    if (!made) return;
    platform::GameObject& shot = platform::Engine::Current().Instantiate(*made, nullptr, transform().position());
    if (auto* projectile = shot.GetComponent<MirrorProjectile>()) projectile->SetSpawner(transform());
}

} // namespace quillmere
