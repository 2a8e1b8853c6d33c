#pragma once

#include "platform/content/LoadContext.h"

#include <memory>
#include <string>
#include <vector>

namespace quillmere::platform {

class Component;
class ContentLibrary;
class GameObject;
class ComponentRegistry;
struct ComponentType;

/// Builds detached object trees from the JSON nodes of one file:
///   { "name": "Door", "tag": "Untagged", "active": true, "position": [x, y],
///     "rotation": 0, "scale": [1, 1],
///     "template": "doors/Door",            (optional: start from a copy of a template)
///     "override": { "Light:RoomLight": { "intensity": 0.4 } },  (fields of a copied template)
///     "components": [ { "type": "Door", "enabled": true, "side": "up" } ],
///     "children": [ ... ] }
/// References by path are resolved once the whole file is built.
class TreeBuilder final {
public:
    /// How deep objects may nest in one file (its roots are level 1): the
    /// builder and everything that walks a tree recurse once a level.
    static constexpr int kMaxDepth = 64;

    TreeBuilder(ContentLibrary& library, std::string file);

    std::unique_ptr<GameObject> Build(const Json& node, const std::string& parentPath);
    /// Build, but a problem of the node is gathered with the file's and the
    /// answer is null (the file then fails at its end): the nodes after it are
    /// still read, so every problem of the file is told at once.
    std::unique_ptr<GameObject> BuildGoingOn(const Json& node, const std::string& parentPath);
    /// Resolves every reference read from this file.
    void ResolveAll(RefResolver& resolver);

private:
    struct Pending {
        Component* component;
        const ComponentType* type;
        GameObject* object;
        std::string objectPath;
    };

    void ReadTransform(GameObject& object, const Json& node, LoadContext& ctx);
    void AddComponents(GameObject& object, const Json& list, LoadContext& ctx);
    void AddComponent(GameObject& object, const Json& entry, const ComponentRegistry& registry, LoadContext& ctx);
    void ApplyOverrides(GameObject& object, const Json& overrides, LoadContext& ctx);
    void ApplyOverride(GameObject& object, const std::string& key, const Json& fields, const ComponentRegistry& registry,
                       LoadContext& ctx);

    ContentLibrary* library_;
    std::string file_;
    int depth_ = 0; ///< levels of Build being read now
    std::vector<Pending> pending_;
};

/// Paths in a template: "a/b" from the template's root, "/" the root itself,
/// "." the object holding the reference, "./a" from it.
class TemplateRefResolver final : public RefResolver {
public:
    explicit TemplateRefResolver(GameObject& root) : root_(&root) {}
    GameObject* FindObject(const std::string& path) const override;

private:
    GameObject* root_;
};

/// Paths in a scene: the first name is a root object of the scene.
class SceneRefResolver final : public RefResolver {
public:
    explicit SceneRefResolver(const std::vector<GameObject*>& roots) : roots_(roots) {}
    GameObject* FindObject(const std::string& path) const override;

private:
    std::vector<GameObject*> roots_;
};

} // namespace quillmere::platform
