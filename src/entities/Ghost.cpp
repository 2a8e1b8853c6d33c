/*
 * Plays out one ghost's life: it sounds and warns as it starts, waits lifeTime, leaps once,
 * triggers its exit and destroys its own object after exitTime. The leap knocks and frightens the
 * player only if they are within reach and not hiding, protected or holding an active mirror at
 * that moment.
 */
#include "entities/Ghost.h"

#include "content/DeathType.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Captions.h"

#include <glm/glm.hpp>

namespace quillmere {

void Ghost::Describe(platform::FieldSet<Ghost>& f) {
    f.Add("fear", &Ghost::fear)
        .Add("lifeTime", &Ghost::lifeTime)
        .Add("knockAreaRadious", &Ghost::knockAreaRadious)
        .Add("strenght", &Ghost::strenght)
        .Add("stun", &Ghost::stun)
        .Add("animator", &Ghost::animator)
        .Add("sound", &Ghost::sound);
}

void Ghost::Start() {
    if (Player* p = Player::Instance()) player = p->handle<Player>();
    // A chance of 50: 49 % of the ghosts look the other way.
    if (platform::Random::Range(1, 101) < 50 && gameObject().childCount() > 0) {
        gameObject().child(0).transform().localScale = glm::vec3(-1.0f, 1.0f, 0.0f);
    }
    StartSequence(GhostScript());
}

platform::Sequence Ghost::GhostScript() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(sound.asset);
    Captions::Warn(Captions::kGhost, glm::vec2(transform().position()));
    co_await platform::Wait(lifeTime);
    // The distance is measured only now, so a player who gets out of reach during lifeTime escapes
    // the hit.
    Leap();
    if (platform::Animator* anim = animator.get()) anim->SetTrigger("exit");
    co_await platform::Wait(exitTime);
    platform::Engine::Current().Destroy(gameObject());
}

void Ghost::Leap() {
    Player* p = player.get();
    if (!p) return;
    const glm::vec2 own(transform().position());
    const glm::vec2 target(p->transform().position());
    // Depth is left out of the distance, and a player exactly at knockAreaRadious is out of reach.
    if (glm::distance(own, target) >= knockAreaRadious) return;
    if (p->IsHiding || p->mirrorActive || p->IsProtected) return;
    p->Knock(strenght, transform(), stun);
    p->AddInsane(fear, DeathType::JumpingGhosts);
}

} // namespace quillmere
