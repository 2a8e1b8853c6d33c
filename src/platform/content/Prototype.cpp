#include "platform/content/Prototype.h"

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

#include <cassert>
#include <typeindex>

namespace quillmere::platform {

namespace {

struct PendingRemap {
    Component* component;
    const ComponentType* type;
};

std::unique_ptr<GameObject> CopyNode(const GameObject& source, CloneMap& map, std::vector<PendingRemap>& remaps) {
    auto copy = std::make_unique<GameObject>(source.name());
    copy->SetTag(source.tag());
    copy->transform().localPosition = source.transform().localPosition;
    copy->transform().localRotation = source.transform().localRotation;
    copy->transform().localScale = source.transform().localScale;
    copy->SetActive(source.activeSelf());
    copy->Reserve(source.components().size(), source.children().size());
    map.objects.emplace_back(&source, copy.get());
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& component : source.components()) {
        const ComponentType* type = registry.Find(typeid(*component));
        assert(type && "only registered components can be in a template");
        if (!type) continue;
        Component& added = copy->Attach(type->clone(*component));
        map.components.emplace_back(component.get(), &added);
        if (type->hasReferences) remaps.push_back({&added, type});
    }
    for (const auto& child : source.children()) {
        copy->AdoptDetachedChild(CopyNode(*child, map, remaps));
    }
    return copy;
}

/// Objects and components in a tree, so the copy's maps are sized once.
void Count(const GameObject& node, std::size_t& objects, std::size_t& components) {
    ++objects;
    components += node.components().size();
    for (const auto& child : node.children()) Count(*child, objects, components);
}

} // namespace

Prototype::Prototype(std::string name, std::unique_ptr<GameObject> root) : name_(std::move(name)), root_(std::move(root)) {}

Prototype::~Prototype() = default;

std::unique_ptr<GameObject> Prototype::Clone() const { return CloneTree(*root_); }

std::unique_ptr<GameObject> Prototype::CloneTree(const GameObject& source) {
    CloneMap map;
    std::size_t objects = 0;
    std::size_t components = 0;
    Count(source, objects, components);
    map.objects.reserve(objects);
    map.components.reserve(components);
    std::vector<PendingRemap> remaps;
    std::unique_ptr<GameObject> copy = CopyNode(source, map, remaps);
    if (remaps.empty()) return copy;
    map.Seal();
    for (const PendingRemap& pending : remaps) {
        for (const FieldInfo& field : pending.type->fields) {
            if (field.remap) field.remap(pending.component, map);
        }
    }
    return copy;
}

} // namespace quillmere::platform
