#pragma once

#include "platform/EngineFixture.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <functional>
#include <string>

namespace quillmere::testing {

/// Writes every trigger event it hears into a shared log, as
/// "<own object>:Enter:<other collider's object>" (or Exit), and runs an
/// optional reaction on enter.
class TriggerProbe : public platform::Component {
public:
    static inline CallLog* log = nullptr;
    std::function<void(platform::Collider2D&)> onEnter;

protected:
    void OnTriggerEnter2D(platform::Collider2D& other) override {
        if (log) log->Add(gameObject().name() + ":Enter:" + other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit2D(platform::Collider2D& other) override {
        if (log) log->Add(gameObject().name() + ":Exit:" + other.gameObject().name());
    }
};

/// An engine with the physics components registered and objects that make
/// bodies and trigger areas in one line.
class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() {
        platform::RegisterPhysicsComponents();
        TriggerProbe::log = &calls_;
    }
    ~PhysicsTest() override { TriggerProbe::log = nullptr; }

    platform::PhysicsWorld& world() { return scene_->physics(); }

    /// A dynamic body with a small circle, at position.
    platform::Rigidbody2D& Mover(const std::string& name, glm::vec2 position, glm::vec2 velocity = {0, 0}) {
        platform::GameObject& object = Create(name);
        object.transform().SetPosition(position);
        auto& body = object.AddComponent<platform::Rigidbody2D>();
        object.AddComponent<platform::CircleCollider2D>().radius = 0.25f;
        object.AddComponent<TriggerProbe>();
        body.SetVelocity(velocity);
        return body;
    }
    /// A trigger box of the given size, with a probe.
    platform::BoxCollider2D& Area(const std::string& name, glm::vec2 position, glm::vec2 size = {2, 2},
                                  platform::GameObject* parent = nullptr) {
        platform::GameObject& object = Create(name, parent);
        object.transform().SetPosition(position);
        auto& box = object.AddComponent<platform::BoxCollider2D>();
        box.size = size;
        box.isTrigger = true;
        object.AddComponent<TriggerProbe>();
        return box;
    }

    CallLog calls_;
};

} // namespace quillmere::testing
