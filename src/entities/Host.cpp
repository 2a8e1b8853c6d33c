#include "entities/Host.h"

#include "entities/Entities.h"
#include "entities/HostBullet.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/content/Prototype.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"
#include "progress/AchivmentManager.h"
#include "shell/AudioManager.h"
#include "shell/Captions.h"
#include "shell/CameraEffects.h"
#include "world/Map.h"

namespace quillmere {

namespace {

/// The boss music's place in the track list.
constexpr int kBossTrack = 7;
/// Seconds between the attack's wind-up and its first effect.
constexpr float kWindUp = 0.8f;
/// Seconds between two projectiles of a volley.
constexpr float kVolleyPace = 1.5f;
/// Seconds of the death before the drops fall and the Host is gone.
constexpr float kDyingTime = 2.0f;
/// Insanity of a touch: enough to end any run.
constexpr int kTouchInsane = 1000;

AudioManager* Audio() { return AudioManager::Instance(); }

void Shake(float duration, float amplitude, float frequency) {
    if (CameraEffects* camera = CameraEffects::Instance()) camera->Shake(duration, amplitude, frequency);
}

} // namespace

Host* Host::Instance() { return Single::Get(); }

void Host::Describe(platform::FieldSet<Host>& f) {
    f.Add("animator", &Host::animator)
        .Add("lookPoint", &Host::lookPoint)
        .Add("bullet", &Host::bullet)
        .Add("cross", &Host::cross)
        .Add("attackDelays", &Host::attackDelays)
        .Add("maxBullets", &Host::maxBullets)
        .Add("bulletDamage", &Host::bulletDamage)
        .Add("scream", &Host::scream)
        .Add("dieSound", &Host::dieSound)
        .Add("bulletAudio", &Host::bulletAudio)
        .Add("drop", &Host::drop)
        .Add("currentHp", &Host::currentHp);
}

// Arrival -----------------------------------------------------------------------------------------

void Host::Awake() {
    Single::Claim(*this);
    if (Entities* director = Entities::Instance()) director->hunting = true;
    // The room is sealed: shut now, and no ghost wave or Watcher may open it
    // until the Host is dead.
    if (Map* map = Map::Instance()) {
        map->EnableDoors(false);
        map->CanManipulateDoors = false;
    }
    if (Player* player = Player::Instance()) player->Knock(7.0f, transform(), 0.5f);
    if (AudioManager* audio = Audio()) audio->PlaySoundWithRPitch(scream.asset);
    Captions::Warn(Captions::kHostScream, glm::vec2(transform().position()));
    if (CameraEffects* camera = CameraEffects::Instance()) camera->LookAt(2.0f, lookPoint.get());
    Shake(2.0f, 4.0f, 4.0f);
}

void Host::Start() {
    if (Entities* director = Entities::Instance(); director && director->isHardmode()) currentHp += currentHp / 2;
    if (AudioManager* audio = Audio()) {
        audio->SetTrack(kBossTrack);
        audio->PlaySound(dieSound.asset);
    }
}

// The attack cycle ----------------------------------------------------------------------------------

void Host::Update() {
    timer += platform::Time::deltaTime();
    if (!(timer > attackDelays)) return;
    // The cycle moves on even when the attack is skipped.
    StartSequence(AttackScript(static_cast<AttackType>(currentAttack)));
    currentAttack = (currentAttack + 1) % kAttackTypes;
    timer = 0.0f;
}

void Host::Attack(AttackType type) { StartSequence(AttackScript(type)); }

void Host::AttackAnime() {
    if (platform::Animator* a = animator.get()) a->SetTrigger("attack");
    Shake(0.5f, 2.0f, 2.0f);
    if (AudioManager* audio = Audio()) audio->PlaySoundWithRPitch(scream.asset);
}

platform::Sequence Host::AttackScript(AttackType type) {
    if (!canAttack) co_return;
    canAttack = false;
    AttackAnime();
    co_await platform::Wait(kWindUp);
    switch (type) {
    case AttackType::Cross:
        if (const platform::Prototype* made = cross.get())
            platform::Engine::Current().Instantiate(*made, nullptr, transform().position());
        break;
    case AttackType::Ghosts:
        // The wave gathers around the director, not around the Host.
        if (Entities* director = Entities::Instance()) director->StartSequence(director->GhostsScript());
        if (Player* player = Player::Instance()) player->Speak({"RUUUNN!!!"});
        break;
    case AttackType::Basic:
        for (std::int32_t i = 0; i < maxBullets; ++i) {
            Fire();
            if (i + 1 < maxBullets) AttackAnime();
            co_await platform::Wait(kVolleyPace);
        }
        break;
    }
    canAttack = true;
}

void Host::Fire() {
    if (const platform::Prototype* made = bullet.get()) {
        platform::GameObject& shot = platform::Engine::Current().Instantiate(*made, nullptr, transform().position());
        if (auto* projectile = shot.GetComponent<HostBullet>()) projectile->SetSpawner(transform());
    }
    if (AudioManager* audio = Audio()) audio->PlaySoundWithRPitch(bulletAudio.asset);
    Captions::Warn(Captions::kShot, glm::vec2(transform().position()));
}

// Touch, wounds and death -------------------------------------------------------------------------------

void Host::OnTriggerEnter2D(platform::Collider2D& other) {
    Player* player = other.gameObject().GetComponent<Player>();
    if (!player) return;
    AttackAnime();
    player->Knock(5.0f, transform(), 1.0f);
    player->AddInsane(kTouchInsane, DeathType::Host);
}

void Host::DamageHost() {
    currentHp -= bulletDamage;
    if (AudioManager* audio = Audio()) audio->PlaySoundWithRPitch(scream.asset);
    if (currentHp <= 0) DieHost();
    Shake(0.5f, 2.0f, 2.0f);
}

void Host::DieHost() { StartSequence(HostDieScript()); }

platform::Sequence Host::HostDieScript() {
    ++deathsStarted_;
    canAttack = false;
    if (AchivmentManager* achievements = AchivmentManager::Instance()) achievements->GrantAchivment("hate");
    Shake(3.0f, 3.0f, 3.0f);
    if (platform::Animator* a = animator.get()) a->SetBool("die", true);
    if (Map* map = Map::Instance()) {
        if (AudioManager* audio = Audio())
            audio->SetTrack(map->CurrentAmbientIndex()); // the level's own music
        map->CanManipulateDoors = true;
        map->EnableDoors(true);
    }
    co_await platform::Wait(kDyingTime);
    // A later hit started another death: the first one to get here ends it
    // all (two hits in one frame would otherwise both drop).
    if (gameObject().destroyed()) co_return;
    Drop();
    if (Entities* director = Entities::Instance()) {
        director->hunting = false;
        director->SetEnabled(false);
    }
    platform::Engine::Current().Destroy(gameObject());
}

void Host::Drop() {
    const glm::vec3 at = transform().position();
    for (std::size_t i = 0; i < drop.size(); ++i) {
        const platform::Prototype* made = drop[i].get();
        if (!made) continue;
        platform::Engine::Current().Instantiate(*made, nullptr, at + glm::vec3(0.0f, static_cast<float>(i), 0.0f));
    }
}

} // namespace quillmere
