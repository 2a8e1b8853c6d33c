#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/ObjectPool.h"
#include "platform/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillmere::platform {

class Scene;

/// A node of a scene: a name, a tag, a transform, an active flag, components
/// and ordered children (creation order; the first child is children()[0]).
/// A game object owns its children and its components. Objects that belong to
/// no scene are templates' prototypes: they never run any component hook.
class GameObject final {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    QUILLMERE_POOLED_ALLOCATION

    /// An object's children and components, in lists whose storage comes from
    /// the engine's pool too: a copied house makes two such lists per object.
    using ChildList = std::vector<std::unique_ptr<GameObject>, PoolAllocator<std::unique_ptr<GameObject>>>;
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    /// Own flag and every parent's.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake (first time) and OnEnable down the hierarchy;
    /// deactivating runs OnDisable, ends timed sequences and leaves triggers.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_[index]; }
    const ChildList& children() const { return children_; }
    /// Moves this object under a new parent (null: to the scene root), last
    /// among its children. worldPositionStays keeps the world position.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t SiblingIndex() const;
    /// Appends a child to a tree that is in no scene (templates being built
    /// or copied); no hook runs.
    void AdoptDetachedChild(std::unique_ptr<GameObject> child);
    /// Room for this many components and children, so a copy of a template
    /// grows its lists once.
    void Reserve(std::size_t components, std::size_t children) {
        components_.reserve(components);
        children_.reserve(children);
    }

    /// A direct child by name (first match), or null.
    GameObject* FindChild(std::string_view name) const;
    /// A descendant by a path of child names separated by '/', or null.
    GameObject* FindPath(std::string_view path) const;
    /// The path of names from the root of this object's tree ("House/3/Door").
    std::string Path() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    /// Adds an already built component (used when templates are copied).
    Component& Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) return typed;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyed_) out.push_back(typed);
        }
    }
    /// This object first, then the descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    /// This object first, then up the parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    const ComponentList& components() const { return components_; }
    /// Changes whenever a component joins or leaves this object: what was
    /// found among its components is still true while it stays the same.
    std::uint32_t componentsVersion() const { return componentsVersion_; }

    /// The scene this object is in; null for a template's prototype.
    Scene* scene() const { return scene_; }
    bool isPrototype() const { return scene_ == nullptr; }
    /// Destruction is queued for the end of this frame (or done).
    bool destroyed() const { return destroyed_; }

    Handle<GameObject> handle() { return Handle<GameObject>(this, token_); }

private:
    friend class Scene;
    friend class Engine;
    friend class Prototype;

    void RefreshActiveInHierarchy();
    void ApplyActivation(bool nowActive);
    void SetSceneRecursive(Scene* scene);
    void MarkDestroyed();
    void DestroyComponentsNow();
    std::unique_ptr<GameObject> DetachChild(GameObject& child);

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    LifeToken token_ = MakeLifeToken();
    ChildList children_;
    ComponentList components_;
    std::uint32_t componentsVersion_ = 0;
};

} // namespace quillmere::platform
