/*
 * Runs the Watcher's fight as a timed chain: Start takes its references and health, Appear seals
 * the room and waits, then Shot repeats until the object goes. Returned runes come in through
 * Damage, which leads to Die once health runs out. Die undoes what Appear set up: the track, the
 * hunting flag and the doors.
 */
#include "entities/Watcher.h"

#include "entities/Entities.h"
#include "entities/Rune.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/Captions.h"
#include "world/Map.h"

namespace quillmere {

namespace {

/// The chase music, shared with the Hunter.
constexpr int kChaseTrack = 1;

} // namespace

Watcher* Watcher::Current() { return Single::Get(); }

void Watcher::Describe(platform::FieldSet<Watcher>& f) {
    f.Add("waitTime", &Watcher::waitTime)
        .Add("startHp", &Watcher::startHp)
        .Add("damageTaken", &Watcher::damageTaken)
        .Add("attackSound", &Watcher::attackSound)
        .Add("damageSound", &Watcher::damageSound)
        .Add("dieSound", &Watcher::dieSound)
        .Add("bullet", &Watcher::bullet)
        .Add("startDelay", &Watcher::startDelay)
        .Add("repeatTime", &Watcher::repeatTime);
}

void Watcher::Start() {
    // The most recently started Watcher is the one returned runes hurt.
    Single::Claim(*this);
    if (Player* p = Player::Instance()) player = p->handle<Player>();
    if (AudioManager* audio = AudioManager::Instance()) audioManager = audio->handle<AudioManager>();
    if (auto* anim = gameObject().GetComponentInChildren<platform::Animator>()) {
        animator = anim->handle<platform::Animator>();
    }
    currentHp = startHp;
    StartSequence(Appear());
}

platform::Sequence Watcher::Appear() {
    if (AudioManager* audio = audioManager.get()) audio->SetTrack(kChaseTrack);
    if (Entities* director = Entities::Instance()) director->hunting = true;
    if (Map* house = Map::Instance()) house->EnableDoors(false);
    // With the default times the first shot comes 3.0 + 1.5 = 4.5 seconds after it appears, the
    // next at 6.0.
    co_await platform::Wait(waitTime);
    if (platform::Animator* anim = animator.get()) anim->SetTrigger("start");
    // The repeated call ends with the Watcher's object.
    InvokeRepeating("Shot", startDelay, repeatTime, [this] { Shot(); });
}

void Watcher::Shot() {
    if (const platform::Prototype* rune = bullet.get()) {
        platform::GameObject& shot = platform::Engine::Current().Instantiate(*rune, nullptr, transform().position());
        // The shot needs its shooter from the start, since a returned one flies back to it.
        if (Rune* projectile = shot.GetComponent<Rune>()) projectile->SetSpawner(transform());
    }
    if (platform::Animator* anim = animator.get()) anim->SetTrigger("attack");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(attackSound.asset);
    Captions::Warn(Captions::kShot, glm::vec2(transform().position()));
}

void Watcher::Damage() {
    // Two runes returned in the frame of its death: the second finds it dying.
    if (gameObject().destroyed()) return;
    currentHp -= damageTaken;
    if (platform::Animator* anim = animator.get()) anim->SetTrigger("damage");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(damageSound.asset);
    // With the defaults health goes 100, 75, 50, 25, 0, so the fourth returned rune kills. The
    // early return keeps the second hit sound below from playing over the death.
    if (currentHp <= 0) {
        Die();
        return;
    }
    // A second channel of the same hit: it sounds twice as loud.
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(damageSound.asset);
}

void Watcher::Die() {
    AudioManager* audio = AudioManager::Instance();
    if (audio) audio->PlaySound(dieSound.asset);
    Map* house = Map::Instance();
    // The ambient track is picked by the map, so without a map the music stays as it is.
    if (audio && house) audio->SetTrack(house->CurrentAmbientIndex());
    if (house) house->EnableDoors(true);
    if (Entities* director = Entities::Instance()) director->hunting = false;
    // The object lives on until the end of the frame; cancelling here keeps a due Shot from firing
    // out of a dead Watcher.
    CancelInvoke();
    platform::Engine::Current().Destroy(gameObject());
}

} // namespace quillmere
