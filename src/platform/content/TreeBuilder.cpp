/*
 * Turns the JSON nodes of one file into detached object trees and then links the references in
 * them. Build makes an object, empty or copied from a template, and applies transform, overrides,
 * components and children in that order, recursing through BuildGoingOn for the children.
 * Components whose type has references are queued in pending_ as raw pointers, so the built trees
 * must stay alive until ResolveAll has run over the queue. The path lookups at the end serve that
 * second pass, one for templates and one for scenes. Problems go through GoOnPast where reading
 * can continue, and are thrown where the node itself is unusable.
 */
#include "platform/content/TreeBuilder.h"

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Prototype.h"

#include <algorithm>
#include <typeindex>

namespace quillmere::platform {

namespace {

// Keys that Build accepts without a warning. "comment" is listed but not read, so it can hold
// notes; a newly supported key has to be added here or it is reported as unknown.
constexpr std::string_view kNodeKeys[] = {"name",      "tag",      "active",     "position", "rotation", "scale",
                                          "template",  "override", "components", "children", "comment"};

// Compares the exact dynamic type, so a component of a derived class does not match its base. With
// several of the same type, the first one is returned.
Component* FindComponentOfType(GameObject& object, const ComponentType& type) {
    for (const auto& c : object.components()) {
        if (std::type_index(typeid(*c)) == type.type) return c.get();
    }
    return nullptr;
}

/// A position or scale: a pair of numbers leaves z as it was.
void ReadKeepingZ(glm::vec3& target, const Json& value, LoadContext& ctx) {
    // Reading into a copy leaves target untouched if the codec throws. With target (1, 2, 5), the
    // value [3, 4] gives (3, 4, 5).
    glm::vec3 read = target;
    FieldCodec<glm::vec3>::Read(read, value, ctx);
    if (value.size() == 2) read.z = target.z;
    target = read;
}

// Expects "." or a path starting with "./", whose two characters are cut off: "./a/b" looks up
// "a/b" from self.
GameObject* FindRelative(GameObject* self, const std::string& path) {
    if (!self) return nullptr;
    if (path == ".") return self;
    return self->FindPath(std::string_view(path).substr(2));
}

} // namespace

TreeBuilder::TreeBuilder(ContentLibrary& library, std::string file) : library_(&library), file_(std::move(file)) {}

std::unique_ptr<GameObject> TreeBuilder::Build(const Json& node, const std::string& parentPath) {
    LoadContext ctx{file_, parentPath, "", "", library_};
    if (depth_ >= kMaxDepth) {
        ctx.field = "children";
        ctx.Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    // Counts the level down on every way out, exceptions included; otherwise failed children that
    // BuildGoingOn passes over would use up the depth for their siblings. A root is built with
    // depth_ 1 and level 64 is still accepted, while a node below it fails the check above before
    // being counted.
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(depth_);
    if (!node.is_object()) ctx.Fail("expected an object node");
    // Messages about the template name the object by its own name when it has one.
    if (node.contains("name") && node["name"].is_string()) {
        const std::string& own = node["name"].get_ref<const std::string&>();
        ctx.object = parentPath.empty() ? own : parentPath + "/" + own;
    }
    std::unique_ptr<GameObject> object;
    if (node.contains("template")) {
        ctx.field = "template";
        if (!node["template"].is_string()) ctx.Fail("expected the name of a template");
        std::string name = node["template"].get<std::string>();
        // The node gets its own copy, so its overrides and children do not alter the library's
        // template. An error from the template is thrown again with this file and object as its
        // place, keeping the first message inside.
        try {
            object = Prototype::CloneTree(library_->GetTemplate(name).root());
        } catch (const ContentError& error) {
            ctx.Fail("template \"" + name + "\" cannot be used: " + error.what());
        }
        ctx.field.clear();
    } else {
        object = std::make_unique<GameObject>("GameObject");
    }
    if (node.contains("name")) {
        ctx.field = "name";
        if (!node["name"].is_string()) ctx.Fail("expected text");
        object->SetName(node["name"].get<std::string>());
        ctx.field.clear();
    }
    // Uses the final name, which may come from the template's root or be the default "GameObject".
    // A nameless node under "Hall" that copies a template rooted at "Door" becomes "Hall/Door".
    const std::string path = parentPath.empty() ? object->name() : parentPath + "/" + object->name();
    ctx.object = path;
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(std::begin(kNodeKeys), std::end(kNodeKeys), it.key()) == std::end(kNodeKeys)) {
            // As for a component's members: one stray key costs nothing else.
            ctx.field = it.key();
            ctx.Warn("unknown key of an object (ignored)");
        }
    }
    ctx.field.clear();
    ReadTransform(*object, node, ctx);
    // Overrides come before the node's own components and children, so they find what the template
    // brought and not what this node adds.
    if (node.contains("override")) ApplyOverrides(*object, node["override"], ctx);
    if (node.contains("components")) AddComponents(*object, node["components"], ctx);
    if (node.contains("children")) {
        ctx.field = "children";
        if (!node["children"].is_array()) ctx.Fail("expected a list of objects");
        for (const Json& child : node["children"]) {
            // Null means the child's problem was gathered; it is left out and the next one is
            // read.
            if (std::unique_ptr<GameObject> built = BuildGoingOn(child, path)) object->AdoptDetachedChild(std::move(built));
        }
    }
    return object;
}

std::unique_ptr<GameObject> TreeBuilder::BuildGoingOn(const Json& node, const std::string& parentPath) {
    // What the failed node left to resolve goes with it.
    const std::size_t pendingBefore = pending_.size();
    std::unique_ptr<GameObject> built;
    LoadContext{file_, parentPath, "", "", library_}.GoOnPast([&] {
        try {
            built = Build(node, parentPath);
        } catch (...) {
            // Entries point into the tree that is destroyed as the exception unwinds, so they must
            // go before GoOnPast swallows it. With 3 entries before the node and 2 added by it,
            // the first 3 remain.
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(pendingBefore), pending_.end());
            throw;
        }
    });
    return built;
}

void TreeBuilder::ReadTransform(GameObject& object, const Json& node, LoadContext& ctx) {
    Transform& t = object.transform();
    // Each key on its own: a bad one is told and the others are still read.
    const auto read = [&](const char* key, const auto& apply) {
        if (!node.contains(key)) return;
        // Set before the value is read so that an error names this key.
        ctx.field = key;
        ctx.GoOnPast([&] { apply(node[key]); });
    };
    read("tag", [&](const Json& value) {
        std::string tag;
        FieldCodec<std::string>::Read(tag, value, ctx);
        object.SetTag(tag);
    });
    read("active", [&](const Json& value) {
        bool active = true;
        FieldCodec<bool>::Read(active, value, ctx);
        object.SetActive(active);
    });
    read("position", [&](const Json& value) { ReadKeepingZ(t.localPosition, value, ctx); });
    read("rotation", [&](const Json& value) { FieldCodec<float>::Read(t.localRotation, value, ctx); });
    read("scale", [&](const Json& value) { ReadKeepingZ(t.localScale, value, ctx); });
    ctx.field.clear();
}

void TreeBuilder::AddComponents(GameObject& object, const Json& list, LoadContext& ctx) {
    ctx.field = "components";
    if (!list.is_array()) ctx.Fail("expected a list of components");
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const Json& entry : list) {
        // A failed entry leaves its own type and field in ctx, so both are set afresh for each
        // entry.
        ctx.component.clear();
        ctx.field = "type";
        // A component that cannot be made is told, and the next one is read.
        ctx.GoOnPast([&] { AddComponent(object, entry, registry, ctx); });
    }
    ctx.component.clear();
    ctx.field.clear();
}

void TreeBuilder::AddComponent(GameObject& object, const Json& entry, const ComponentRegistry& registry, LoadContext& ctx) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        ctx.Fail("each component needs a \"type\"");
    std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = registry.Find(typeName);
    ctx.component = typeName;
    if (!type) ctx.Fail("unknown component type");
    // Stays outside the object until its fields are read; if that throws, the component is
    // destroyed and the object is left without it.
    std::unique_ptr<Component> component = type->create();
    if (entry.contains("enabled")) {
        ctx.field = "enabled";
        bool enabled = true;
        FieldCodec<bool>::Read(enabled, entry["enabled"], ctx);
        component->SetEnabled(enabled);
    }
    ctx.field.clear();
    ReadFields(component.get(), type->fields, entry, ctx, {"type", "enabled", "comment"});
    Component& added = object.Attach(std::move(component));
    // The reference from Attach is used because the unique_ptr has been moved from. The object's
    // path is stored for errors in the later pass.
    if (type->hasReferences) pending_.push_back({&added, type, &object, ctx.object});
}

void TreeBuilder::ApplyOverrides(GameObject& object, const Json& overrides, LoadContext& ctx) {
    ctx.field = "override";
    if (!overrides.is_object()) ctx.Fail("expected an object of \"path:Component\" to fields");
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        ctx.GoOnPast([&] { ApplyOverride(object, it.key(), it.value(), registry, ctx); });
    }
    ctx.field.clear();
}

void TreeBuilder::ApplyOverride(GameObject& object, const std::string& key, const Json& fields,
                                const ComponentRegistry& registry, LoadContext& ctx) {
    // Splits at the last colon: "Light:RoomLight" means RoomLight on the child "Light", and
    // "RoomLight" alone means the object itself.
    std::size_t colon = key.rfind(':');
    std::string path = colon == std::string::npos ? "" : key.substr(0, colon);
    std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
    ctx.field = "override." + key;
    GameObject* target = path.empty() ? &object : object.FindPath(path);
    if (!target) ctx.Fail("no object at path \"" + path + "\" in the template");
    const ComponentType* type = registry.Find(typeName);
    if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
    Component* component = FindComponentOfType(*target, *type);
    if (!component) ctx.Fail("the object has no " + typeName);
    // A separate context lets errors name the overridden object, such as "Hall/Light", while ctx
    // keeps the node's own path for the next override.
    LoadContext inner = ctx;
    inner.object = ctx.object + (path.empty() ? "" : "/" + path);
    inner.component = typeName;
    inner.field.clear();
    ReadFields(component, type->fields, fields, inner, {"comment"});
    // Queued with target, so "./x" starts at the object holding the component. References the
    // override did not touch already have a target from the copy, and their Resolve leaves them as
    // they are.
    if (type->hasReferences) pending_.push_back({component, type, target, inner.object});
}

void TreeBuilder::ResolveAll(RefResolver& resolver) {
    for (const Pending& p : pending_) {
        // The one resolver is pointed at each component's object in turn, since "." and "./x"
        // depend on it. Each field resolves separately, so one bad path does not keep the others
        // from being tried.
        resolver.self = p.object;
        resolver.context = LoadContext{file_, p.objectPath, p.type->name, "", library_};
        for (const FieldInfo& field : p.type->fields) {
            if (!field.resolve) continue;
            resolver.context.field = field.name;
            resolver.context.GoOnPast([&] { field.resolve(p.component, resolver); });
        }
    }
    pending_.clear();
}

// Null for an empty path or no match; the reference codecs turn null into a content error.
GameObject* TemplateRefResolver::FindObject(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path == "/") return root_;
    if (path == "." || path.rfind("./", 0) == 0) return FindRelative(self, path);
    return root_->FindPath(path);
}

GameObject* SceneRefResolver::FindObject(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path == "." || path.rfind("./", 0) == 0) return FindRelative(self, path);
    std::size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    // The first root with the name decides: "Room/Door/Knob" looks up "Door/Knob" in the first
    // "Room", and a later root of the same name is not searched.
    for (GameObject* root : roots_) {
        if (root->name() != rootName) continue;
        return slash == std::string::npos ? root : root->FindPath(std::string_view(path).substr(slash + 1));
    }
    return nullptr;
}

} // namespace quillmere::platform
