/*
 * Runs one hunt as a timed sequence: the arrival sound and shake, a monster placed at an offset
 * from the player, the chase track, then a wait of maxHuntTime. After the wait the level's ambient
 * track returns, hunting is cleared and the monster is removed if it still exists. The hunting
 * flag is shared with the director's other monsters.
 */
#include "entities/Entities.h"

#include "content/Level.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Captions.h"
#include "shell/CameraEffects.h"
#include "world/Map.h"
#include "world/Randomizer.h"

namespace quillmere {

// The Hunter: one hunt.

namespace {

/// The Hunter shows up this far from the player on both axes.
constexpr float kHunterDistance = 20.0f;
constexpr int kChaseTrack = 1;

} // namespace

void Entities::Hunt() { StartSequence(HunterScript()); }

platform::Sequence Entities::HunterScript() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(anyEntityAppear.asset);
    if (CameraEffects* camera = CameraEffects::Instance()) camera->Shake(2.0f, 5.0f, 5.0f);
    platform::Handle<platform::GameObject> hunter;
    Player* p = player.get();
    if (const platform::Prototype* prefab = hunterPrefab.get(); prefab && p) {
        const glm::vec3 at = p->transform().position() + glm::vec3(Randomizer::SquareOffset(kHunterDistance), 0.0f);
        hunter = platform::Engine::Current().Instantiate(*prefab, nullptr, at).handle();
        Captions::Warn(Captions::kArrival, glm::vec2(at));
        Captions::Warn(Captions::kHunterRun, glm::vec2(at));
    }
    // Set even when no hunter could be placed, so the chase track and the full wait run either
    // way.
    hunting = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->SetTrack(kChaseTrack);
    co_await platform::Wait(maxHuntTime);
    Map* house = map.get();
    if (AudioManager* audio = AudioManager::Instance(); audio && house && house->currentLevel) {
        audio->SetTrack(house->currentLevel->ambientIndex);
    }
    hunting = false;
    // Asked through the handle because the object may have been destroyed during the wait.
    if (platform::GameObject* left = hunter.get()) platform::Engine::Current().Destroy(*left);
}

} // namespace quillmere
