/*
 * Chases the player in a sealed room. FirstFrame gathers the body and the player, shuts the doors
 * and, after a wait, sets start, without which neither FixedUpdate nor OnTriggerEnter2D acts. From
 * then on each physics step aims anew at the player's current position. A touch either moves the
 * Hunter away or starts KillScript, which ends by destroying it, and OnDestroy opens the doors
 * again.
 */
#include "entities/Hunter.h"

#include "content/DeathType.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"
#include "shell/AudioManager.h"
#include "shell/VisualEffects.h"
#include "world/Map.h"
#include "world/Randomizer.h"

#include <glm/glm.hpp>

namespace quillmere {

namespace {

constexpr float kStandStill = 2.0f;      ///< seconds before the run begins
constexpr float kThrownBack = 25.0f;     ///< a deflection puts it this far on both axes
constexpr float kNoDirection = 0.00001f; ///< closer than this, it stands
// Slightly above zero, so a Hunter exactly above or below the player, with a difference of 0,
// faces left.
constexpr float kFaceLeftBelow = 0.01f;  ///< the player's x minus its own below this: face left
constexpr int kJumpScareEffect = 8;
constexpr float kScareBeforeSound = 0.25f;
constexpr int kCatchInsane = 1000;

} // namespace

void Hunter::Describe(platform::FieldSet<Hunter>& f) {
    f.Add("movementSpeed", &Hunter::movementSpeed)
        .Add("spriteRenderer", &Hunter::spriteRenderer)
        .Add("jumpScareSound", &Hunter::jumpScareSound);
}

void Hunter::Start() { StartSequence(FirstFrame()); }

platform::Sequence Hunter::FirstFrame() {
    if (auto* body = gameObject().GetComponent<platform::Rigidbody2D>()) rb = body->handle<platform::Rigidbody2D>();
    if (Player* p = Player::Instance()) player = p->handle<Player>();
    if (Map* house = Map::Instance()) house->EnableDoors(false);
    co_await platform::Wait(kStandStill);
    start = true;
}

void Hunter::FixedUpdate() {
    if (!start) return;
    Player* p = player.get();
    platform::Rigidbody2D* body = rb.get();
    if (!p || !body) return;
    const glm::vec2 diff = glm::vec2(p->transform().position()) - glm::vec2(transform().position());
    const float length = glm::length(diff);
    // Dividing by the length keeps the speed equal at any distance: a diff of (3, 4) at
    // movementSpeed 2 gives (1.2, 1.6). The test keeps a zero length out of the division.
    body->SetVelocity(length < kNoDirection ? glm::vec2(0.0f) : diff / length * movementSpeed);
    if (platform::SpriteRenderer* sprite = spriteRenderer.get()) sprite->flipX = diff.x < kFaceLeftBelow;
}

void Hunter::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!start || !other.CompareTag("Player") || gameObject().destroyed()) return;
    Player* p = player.get();
    if (!p) return;
    if (p->IsAnyProtectOn()) TeleportNear();
    else StartSequence(KillScript());
}

void Hunter::TeleportNear() {
    Player* p = player.get();
    if (!p) return;
    // The offset counts from the player's position, not from the Hunter's own.
    const glm::vec2 at = glm::vec2(p->transform().position()) + Randomizer::SquareOffset(kThrownBack);
    transform().SetPosition(at);
}

platform::Sequence Hunter::KillScript() {
    VisualEffects::TriggerEffect(kJumpScareEffect, "HappyDay");
    co_await platform::Wait(kScareBeforeSound);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySoundWithRPitch(jumpScareSound.asset);
    // Fetched again after the wait, since the player may be gone by now; the Hunter is destroyed
    // either way.
    if (Player* p = player.get()) p->AddInsane(kCatchInsane, DeathType::Hunter);
    platform::Engine::Current().Destroy(gameObject());
}

void Hunter::OnDestroy() {
    if (Map* house = Map::Instance()) house->EnableDoors(true);
}

} // namespace quillmere
