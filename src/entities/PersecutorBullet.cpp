#include "entities/PersecutorBullet.h"

#include "entities/Entities.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "world/Map.h"

#include <glm/glm.hpp>

namespace quillmere {

namespace {

/// Closer than this the pursuer stands still instead of jittering about the player.
constexpr float kReached = 0.00001f;

void OpenDoors(bool open) {
    if (Map* house = Map::Instance()) house->EnableDoors(open);
}

} // namespace

void PersecutorBullet::Describe(platform::FieldSet<PersecutorBullet>& f) {
    f.Add("delay", &PersecutorBullet::delay)
        .Add("timeToDestroy", &PersecutorBullet::timeToDestroy)
        .Add("force", &PersecutorBullet::force)
        .Add("sound", &PersecutorBullet::sound);
}

void PersecutorBullet::Start() { StartSequence(StartUp()); }

platform::Sequence PersecutorBullet::StartUp() {
    if (Player* p = Player::Instance()) player = p->handle<Player>();
    if (Entities* director = Entities::Instance()) entities = director->handle<Entities>();
    rb = gameObject().GetComponent<platform::Rigidbody2D>();
    selfColl = gameObject().GetComponent<platform::Collider2D>();
    // The player is shut in with it from the moment it shows up.
    OpenDoors(false);
    // Harmless while it gathers itself: the player gets delay seconds to react.
    if (selfColl) selfColl->SetEnabled(false);
    co_await platform::Wait(delay);
    if (selfColl) selfColl->SetEnabled(true);
    canTouch = true;
    Invoke("End", timeToDestroy, [this] { End(); });
}

void PersecutorBullet::FixedUpdate() {
    if (!canTouch || !rb) return;
    const Player* p = player.get();
    if (!p) return;
    const glm::vec2 diff = glm::vec2(p->transform().position()) - glm::vec2(transform().position());
    const float distance = glm::length(diff);
    const glm::vec2 direction = distance < kReached ? glm::vec2(0.0f) : diff / distance;
    rb->SetVelocity(direction * force);
}

void PersecutorBullet::OnTriggerEnter2D(platform::Collider2D& other) {
    if (ended_) return;
    if (!other.CompareTag("Player") && !canTouch) return;
    Player* target = other.gameObject().GetComponent<Player>();
    if (!target) return;
    if (target->mirrorActive || target->IsProtected) {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(sound.asset);
    } else if (Entities* director = entities.get()) {
        director->Persecutor();
    }
    End();
}

void PersecutorBullet::End() {
    if (ended_) return;
    ended_ = true;
    canTouch = false;
    CancelInvoke("End");
    OpenDoors(true);
    // Destruction waits for the end of the frame: touch nothing meanwhile.
    if (selfColl) selfColl->SetEnabled(false);
    if (rb) rb->SetVelocity(glm::vec2(0.0f));
    platform::Engine::Current().Destroy(gameObject());
}

} // namespace quillmere
