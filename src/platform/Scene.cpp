/*
 * Builds and owns a tree of game objects: the scene holds the roots, each parent holds its
 * children, and the pointers back up own nothing. CreateObject adds to the tree, while DetachRoot
 * and AdoptRoot pass a whole root with its ownership. Lookups take the first match in root order.
 */
#include "platform/Scene.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace quillmere::platform {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : engine_(&engine), buildIndex_(buildIndex), name_(std::move(name)),
      physics_(std::make_unique<PhysicsWorld>(*this)) {}

// The explicit order matters because members die in reverse order of declaration, which would take
// physics_ before roots_.
Scene::~Scene() {
    // Objects first: their colliders leave the world before it goes.
    roots_.clear();
    physics_.reset();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    ref.scene_ = this;
    if (parent) {
        ref.parent_ = parent;
        ref.scene_ = parent->scene_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    ref.activeInHierarchy_ = ref.activeSelf_ && (!parent || parent->activeInHierarchy());
    return ref;
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->name() == name && !root->destroyed()) return root.get();
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    // "Canvas/Hud" looks up root "Canvas", then "Hud" below it. Without a slash, substr takes the
    // whole path and the root itself is the answer.
    std::size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->FindPath(path.substr(slash + 1));
}

} // namespace quillmere::platform
