#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere::platform {

class Engine;
class GameObject;
class PhysicsWorld;

/// One loaded scene: its root objects (in creation order) and its physics world.
/// Build index 0 is the menu scene and 1 the run scene; the engine also keeps
/// a persistent scene (index -1) for objects that survive scene changes.
class Scene final {
public:
    Scene(Engine& engine, int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    Engine& engine() const { return *engine_; }

    /// A new, active, empty object at the root or under parent (which must be
    /// in this scene). Its components' Awake runs as they are added.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    /// An object by path from the scene root: "Canvas/Hud/Battery".
    GameObject* Find(std::string_view path) const;

    PhysicsWorld& physics() { return *physics_; }

private:
    friend class GameObject;
    friend class Engine;

    void AdoptRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> DetachRoot(GameObject& object);

    Engine* engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unique_ptr<PhysicsWorld> physics_;
};

} // namespace quillmere::platform
