#pragma once

namespace quillmere::platform {

class Scene;

/// The 2D physics world of one scene (Box2D).
class PhysicsWorld final {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Advances the world by one fixed step and delivers trigger events.
    void Step(float seconds);

private:
    Scene* scene_;
};

} // namespace quillmere::platform
