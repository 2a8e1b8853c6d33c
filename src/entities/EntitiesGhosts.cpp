#include "entities/Entities.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "shell/CameraEffects.h"
#include "world/Map.h"

namespace quillmere {

// Jumping ghosts: one wave around the director.

namespace {

/// The lasting shake of a wave, amplitude and frequency.
constexpr float kWaveShake = 3.0f;

void SetWaveShake(float strength) {
    if (CameraEffects* camera = CameraEffects::Instance()) camera->SetShake(strength, strength);
}

} // namespace

void Entities::JumpingGhosts() { StartSequence(GhostsScript()); }

platform::Sequence Entities::GhostsScript() {
    if (Map* house = map.get()) house->EnableDoors(false);
    SetWaveShake(kWaveShake);
    ghostShakeOn_ = true;
    for (std::int32_t i = 0; i < ghostsReplays; ++i) {
        if (const platform::Prototype* ghost = ghostProb.get()) {
            glm::vec3 at = transform().position();
            // x first, then y: the order the draws are made in.
            at.x += platform::Random::Range(-ghostsRadious, ghostsRadious);
            at.y += platform::Random::Range(-ghostsRadious, ghostsRadious);
            platform::Engine::Current().Instantiate(*ghost, nullptr, at);
        }
        co_await platform::Wait(ghostsDelay);
    }
    // The first wave to end stops the shake and opens the doors, even while
    // another one still runs.
    SetWaveShake(0.0f);
    ghostShakeOn_ = false;
    if (Map* house = map.get()) house->EnableDoors(true);
}

void Entities::EndGhostShake() {
    if (!ghostShakeOn_) return;
    ghostShakeOn_ = false;
    // A timed shake running now (the end of the run's) ends the lasting one
    // by itself; cutting it here would cut that one short too.
    CameraEffects* camera = CameraEffects::Instance();
    if (camera && !camera->camShake) SetWaveShake(0.0f);
}

} // namespace quillmere
