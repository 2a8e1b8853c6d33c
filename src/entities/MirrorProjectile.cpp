/*
 * Flies a projectile at the spot where the player stood on its first frame and lets a raised
 * mirror send it back. Only objects tagged compareTag count as hits, and Return swaps that tag for
 * the subclass's ReturnedTag(). Subclasses also supply the death cause and what a returned hit
 * does.
 */
#include "entities/MirrorProjectile.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"

namespace quillmere {

namespace {

/// Closer than this, the projectile has no direction to fly in.
constexpr float kSameSpot = 0.00001f;
/// A hit that knocks pushes this hard, and stuns for this long.
constexpr float kKnockStrength = 3.0f;
constexpr float kKnockStun = 0.5f;

} // namespace

void MirrorProjectile::SetSpawner(platform::Transform& trans) { spawner = trans.gameObject().handle(); }

void MirrorProjectile::Start() {
    if (Player* p = Player::Instance()) player = p->handle<Player>();
    rb = gameObject().GetComponent<platform::Rigidbody2D>();
    if (Player* p = player.get()) FlyTo(p->transform().position());
    // Return leaves this timer running, so the flight back shares the same timeToDestroy.
    Invoke("End", timeToDestroy, [this] { End(); });
}

// Sets the velocity once, without homing: an offset of (6, 8) at force 5 gives (3, 4).
void MirrorProjectile::FlyTo(glm::vec3 target) {
    if (!rb) return;
    const glm::vec2 d = glm::vec2(target) - glm::vec2(transform().position());
    const float distance = glm::length(d);
    rb->SetVelocity(distance < kSameSpot ? glm::vec2(0.0f) : d / distance * force);
}

void MirrorProjectile::OnTriggerEnter2D(platform::Collider2D& other) {
    if (gameObject().destroyed() || !other.CompareTag(compareTag)) return;
    if (!returned()) {
        Player* p = player.get();
        if (!p) p = other.gameObject().GetComponentInParent<Player>();
        if (!p) return;
        if (p->mirrorActive) {
            Return();
            return;
        }
        HitPlayer(*p);
        End();
        return;
    }
    HitReturned();
    End();
}

void MirrorProjectile::Return() {
    compareTag = ReturnedTag();
    // Read before the velocity is cleared, as the fallback below needs the old direction.
    const glm::vec2 incoming = rb ? rb->velocity() : glm::vec2(0.0f);
    if (rb) rb->SetVelocity(glm::vec2(0.0f));
    // Doubled before either branch uses it, so the shot returns at twice its speed.
    force = 2.0f * force;
    if (platform::GameObject* shooter = spawner.get()) {
        FlyTo(shooter->transform().position());
    } else if (rb && glm::length(incoming) > kSameSpot) {
        // The shooter is gone: the shot still turns back the way it came.
        rb->SetVelocity(-glm::normalize(incoming) * force);
    }
}

void MirrorProjectile::HitPlayer(Player& target) {
    target.AddInsane(insane, Cause());
    if (knock) target.Knock(kKnockStrength, transform(), kKnockStun);
}

void MirrorProjectile::End() { platform::Engine::Current().Destroy(gameObject()); }

} // namespace quillmere
