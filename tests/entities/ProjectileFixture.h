#pragma once

#include "../player/PlayerFixture.h"

#include "app/Registration.h"
#include "entities/MirrorProjectile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <string>

namespace quillmere::testing {

/// The player of PlayerTest with a body collider tagged "Player" at the
/// origin, and the game's own templates read from data/, so that the
/// shipped projectiles, spawners and areas can be placed around them.
/// No director: insanity goes through unless a test adds one.
class ProjectileTest : public PlayerTest {
protected:
    ProjectileTest() : library_(QUILLMERE_SOURCE_DIR "/data") {
        RegisterEverything(library_);
        platform::ContentLibrary::SetInstance(&library_);
        library_.LoadRecords();
        auto& collider = player->gameObject().AddComponent<platform::CircleCollider2D>();
        collider.radius = 0.35f;
        Frames(1);
    }
    ~ProjectileTest() override {
        engine_.FlushDestroyed();
        platform::ContentLibrary::SetInstance(nullptr);
    }

    platform::GameObject& Place(const std::string& name, glm::vec2 at) {
        return engine_.Instantiate(library_.GetTemplate(name), nullptr, glm::vec3(at, 0.0f));
    }
    /// A shot of the named template fired from the shooter's position.
    MirrorProjectile& Fire(const std::string& name, platform::GameObject& shooter) {
        platform::GameObject& shot = Place(name, glm::vec2(shooter.transform().position()));
        auto* projectile = shot.GetComponent<MirrorProjectile>();
        EXPECT_NE(projectile, nullptr) << name;
        projectile->SetSpawner(shooter.transform());
        return *projectile;
    }
    /// An object with a static trigger circle of its own, tagged.
    platform::GameObject& Target(const std::string& name, const std::string& tag, glm::vec2 at, float radius = 0.5f) {
        platform::GameObject& object = Create(name);
        object.SetTag(tag);
        object.transform().SetPosition(at);
        auto& collider = object.AddComponent<platform::CircleCollider2D>();
        collider.isTrigger = true;
        collider.radius = radius;
        return object;
    }
    static bool Alive(const platform::Handle<platform::GameObject>& object) {
        return object.get() && !object.get()->destroyed();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    platform::ContentLibrary library_;
};

} // namespace quillmere::testing
