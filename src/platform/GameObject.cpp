#include "platform/GameObject.h"

#include "platform/Engine.h"
#include "platform/Scene.h"

#include <algorithm>

namespace quillmere::platform {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go before their parent's components, as they were made after.
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    // First settle the flags of the whole subtree, so that hooks see the
    // hierarchy as it now is; then run the hooks top-down.
    //
    // A house switches off thousands of rooms it has just made, long out of
    // the cache by then: each object and component is asked for from memory
    // a little before it is reached, so that the waits overlap instead of
    // following one another.
    // The lists are lent from earlier walks, already grown (a hook may walk
    // again inside this one: each walk takes its own).
    thread_local std::vector<std::vector<GameObject*>> spare;
    const auto borrow = [] {
        if (spare.empty()) return std::vector<GameObject*>();
        std::vector<GameObject*> list = std::move(spare.back());
        spare.pop_back();
        return list;
    };
    std::vector<GameObject*> changed = borrow();
    std::vector<GameObject*> stack = borrow();
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        bool now = object->activeSelf_ && (!object->parent_ || object->parent_->activeInHierarchy_);
        if (now == object->activeInHierarchy_) continue;
        object->activeInHierarchy_ = now;
        changed.push_back(object);
        if (!object->components_.empty()) __builtin_prefetch(object->components_.data());
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it) {
            __builtin_prefetch(it->get());
            stack.push_back(it->get());
        }
    }
    constexpr std::size_t kAhead = 2;
    const auto prefetchComponents = [&](std::size_t at) {
        if (at >= changed.size()) return;
        for (const auto& component : changed[at]->components_) __builtin_prefetch(component.get());
    };
    for (std::size_t at = 0; at < kAhead; ++at) prefetchComponents(at);
    for (std::size_t at = 0; at < changed.size(); ++at) {
        prefetchComponents(at + kAhead);
        // A hook earlier in the walk may have flipped this object again.
        GameObject* object = changed[at];
        bool now = object->activeInHierarchy_;
        object->ApplyActivation(now);
    }
    changed.clear();
    spare.push_back(std::move(changed));
    spare.push_back(std::move(stack));
}

void GameObject::ApplyActivation(bool nowActive) {
    if (!scene_ || destroyed_) return;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != nowActive) return;
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            ComponentLife::Awake(c);
            if (activeInHierarchy_) ComponentLife::Enable(c);
        } else {
            // Sequences end first: an OnDisable that turns the object back on
            // runs OnEnable again, and what that starts must live on.
            c.StopAllSequences();
            ComponentLife::Disable(c);
        }
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) return; // would make a cycle
    }
    glm::vec3 worldPosition = transform_.position();
    float worldRotation = transform_.rotation();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->DetachChild(*this);
    } else if (scene_) {
        self = scene_->DetachRoot(*this);
    }
    if (!self) return; // a prototype's root is owned by its template
    Scene* target = parent ? parent->scene_ : scene_;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else if (target) {
        target->AdoptRoot(std::move(self));
    }
    if (target != scene_) SetSceneRecursive(target);
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
    }
    RefreshActiveInHierarchy();
}

void GameObject::AdoptDetachedChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    child->activeInHierarchy_ = child->activeSelf_ && activeInHierarchy_;
    children_.push_back(std::move(child));
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

std::size_t GameObject::SiblingIndex() const {
    auto indexIn = [this](const auto& list) -> std::size_t {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i].get() == this) return i;
        }
        return 0;
    };
    if (parent_) return indexIn(parent_->children_);
    if (scene_) return indexIn(scene_->roots_);
    return 0;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) return child.get();
    }
    return nullptr;
}

GameObject* GameObject::FindPath(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") current = current->FindChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.gameObject_ = this;
    components_.push_back(std::move(component));
    ++componentsVersion_;
    if (scene_ && !destroyed_) {
        scene_->engine().Register(ref);
        if (activeInHierarchy_) {
            ComponentLife::Awake(ref);
            if (activeInHierarchy_) ComponentLife::Enable(ref);
        }
    }
    return ref;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::DestroyComponentsNow() {
    // Hooks may add children or components as they go: walk by index.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->DestroyComponentsNow();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        ComponentLife::Disable(c);
        c.StopAllSequences();
    }
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyed_) {
            c.destroyed_ = true;
            ComponentLife::Destroy(c);
        }
        if (scene_) scene_->engine().Unregister(c);
    }
    // A hook above may have started a sequence on a neighbour that had
    // already stopped its own; none outlives the object.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->StopAllSequences();
}

} // namespace quillmere::platform
