#include "entities/Rune.h"

#include "content/DeathType.h"
#include "entities/Watcher.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"

#include <glm/glm.hpp>

namespace quillmere {

namespace {

/// Closer than this, there is no direction to fly in.
constexpr float kNoDirection = 0.00001f;
/// A rune with knock set pushes the player back this hard, for this long.
constexpr float kKnockStrength = 3.0f;
constexpr float kKnockStun = 0.5f;

} // namespace

void Rune::Describe(platform::FieldSet<Rune>& f) {
    f.Add("insane", &Rune::insane)
        .Add("timeToDestroy", &Rune::timeToDestroy)
        .Add("force", &Rune::force)
        .Add("knock", &Rune::knock);
}

void Rune::SetSpawner(platform::Transform& trans) { spawner = trans.gameObject().handle(); }

void Rune::Start() {
    if (Player* p = Player::Instance()) player = p->handle<Player>();
    if (auto* body = gameObject().GetComponent<platform::Rigidbody2D>()) rb = body->handle<platform::Rigidbody2D>();
    if (Player* p = player.get()) FlyToward(glm::vec2(p->transform().position()));
    // Due at the time it was fired, whether it is returned or not.
    Invoke("End", timeToDestroy, [this] { End(); });
}

void Rune::FlyToward(glm::vec2 target) {
    platform::Rigidbody2D* body = rb.get();
    if (!body) return;
    const glm::vec2 diff = target - glm::vec2(transform().position());
    const float length = glm::length(diff);
    body->SetVelocity(length < kNoDirection ? glm::vec2(0.0f) : diff / length * force);
}

void Rune::OnTriggerEnter2D(platform::Collider2D& other) {
    if (gameObject().destroyed() || !other.CompareTag(compareTag)) return;
    if (compareTag == "Player") {
        Player* p = player.get();
        if (!p) return;
        if (p->mirrorActive) {
            Return();
            return;
        }
        p->AddInsane(insane, DeathType::Watcher);
        if (knock) p->Knock(kKnockStrength, transform(), kKnockStun);
        End();
        return;
    }
    // A rune returned after its Watcher died reaches no one.
    if (Watcher* watcher = Watcher::Current()) watcher->Damage();
    End();
}

void Rune::Return() {
    compareTag = "Watcher";
    if (platform::Rigidbody2D* body = rb.get()) body->SetVelocity(glm::vec2(0.0f));
    force = 2.0f * force;
    if (platform::GameObject* shooter = spawner.get()) FlyToward(glm::vec2(shooter->transform().position()));
}

void Rune::End() { platform::Engine::Current().Destroy(gameObject()); }

} // namespace quillmere
