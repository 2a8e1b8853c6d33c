#include "entities/HostCross.h"

#include "entities/Entities.h"
#include "entities/Host.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"

namespace quillmere {

namespace {
/// Seconds of the vanishing animation.
constexpr float kVanishTime = 1.0f;
/// Insanity of a sweep over the player.
constexpr int kSweepInsane = 330;
} // namespace

void HostCross::Describe(platform::FieldSet<HostCross>& f) {
    f.Add("destroyAfter", &HostCross::destroyAfter)
        .Add("animator", &HostCross::animator)
        .Add("speed", &HostCross::speed);
}

void HostCross::Start() {
    if (Entities* director = Entities::Instance(); director && director->isHardmode()) speed += 0.1f;
}

void HostCross::FixedUpdate() { transform().localRotation += speed; }

void HostCross::Update() {
    timer += platform::Time::deltaTime();
    if (!(timer > destroyAfter)) return;
    StartSequence(Vanish());
    timer = 0.0f;
}

platform::Sequence HostCross::Vanish() {
    if (platform::Animator* a = animator.get()) a->SetBool("destroy", true);
    co_await platform::Wait(kVanishTime);
    platform::Engine::Current().Destroy(gameObject());
}

void HostCross::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag("Player")) return;
    // The push is away from the Host; with the Host gone the cross has
    // nothing to push from, and nothing more to do.
    Host* host = Host::Instance();
    Player* player = Player::Instance();
    if (!host || !player) return;
    player->Knock(2.0f, host->transform(), 0.3f);
    player->AddInsane(kSweepInsane, DeathType::Host);
}

} // namespace quillmere
