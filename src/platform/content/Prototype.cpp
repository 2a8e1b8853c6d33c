#include "platform/content/Prototype.h"

#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <typeindex>
#include <vector>

namespace quillmere::platform {

/// What copying a tree needs to know of it: each component's type, and where
/// each object and component falls among the tree's ordered by address, so
/// that a copy's CloneMap is filled in order and needs no sorting.
struct TreeCopyPlan {
    std::vector<const ComponentType*> types;  ///< per component, in copying order
    std::vector<std::uint32_t> objectRank;    ///< per object, in copying order
    std::vector<std::uint32_t> componentRank; ///< per registered component, in copying order
    bool remaps = false;                      ///< some component refers to others
};

namespace {

struct PendingRemap {
    Component* component;
    const ComponentType* type;
};

/// Ranks of a list of addresses in address order.
template <class T>
std::vector<std::uint32_t> RanksOf(const std::vector<const T*>& items) {
    std::vector<std::uint32_t> order(items.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return items[a] < items[b]; });
    std::vector<std::uint32_t> rank(items.size());
    for (std::uint32_t place = 0; place < order.size(); ++place) rank[order[place]] = place;
    return rank;
}

void ListTree(const GameObject& node, std::vector<const GameObject*>& objects, std::vector<const Component*>& components,
              std::vector<const ComponentType*>& types) {
    objects.push_back(&node);
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const auto& component : node.components()) {
        const ComponentType* type = registry.Find(typeid(*component));
        assert(type && "only registered components can be in a template");
        types.push_back(type);
        if (type) components.push_back(component.get());
    }
    for (const auto& child : node.children()) ListTree(*child, objects, components, types);
}

TreeCopyPlan PlanFor(const GameObject& root) {
    TreeCopyPlan plan;
    std::vector<const GameObject*> objects;
    std::vector<const Component*> components;
    ListTree(root, objects, components, plan.types);
    for (const ComponentType* type : plan.types) plan.remaps = plan.remaps || (type && type->hasReferences);
    // Without references between its parts a copy needs no map at all.
    if (plan.remaps) {
        plan.objectRank = RanksOf(objects);
        plan.componentRank = RanksOf(components);
    }
    return plan;
}

/// One copy of a tree, walking it in the order its plan was made in.
class PlannedCopy {
public:
    PlannedCopy(const TreeCopyPlan& plan, CloneMap* map) : plan_(plan), map_(map) {}

    std::unique_ptr<GameObject> Copy(const GameObject& source) {
        auto copy = std::make_unique<GameObject>(source.name());
        copy->SetTag(source.tag());
        copy->transform().localPosition = source.transform().localPosition;
        copy->transform().localRotation = source.transform().localRotation;
        copy->transform().localScale = source.transform().localScale;
        copy->SetActive(source.activeSelf());
        copy->Reserve(source.components().size(), source.children().size());
        if (map_) map_->objects[plan_.objectRank[objects_]] = {&source, copy.get()};
        ++objects_;
        for (const auto& component : source.components()) {
            const ComponentType* type = plan_.types[types_++];
            if (!type) continue;
            Component& added = copy->Attach(type->clone(*component));
            if (map_) map_->components[plan_.componentRank[components_]] = {component.get(), &added};
            ++components_;
            if (type->hasReferences) remaps_.push_back({&added, type});
        }
        for (const auto& child : source.children()) copy->AdoptDetachedChild(Copy(*child));
        return copy;
    }

    /// Points the copy's references at its own parts.
    void Remap() const {
        for (const PendingRemap& pending : remaps_) {
            for (const FieldInfo& field : pending.type->fields) {
                if (field.remap) field.remap(pending.component, *map_);
            }
        }
    }

private:
    const TreeCopyPlan& plan_;
    CloneMap* map_;
    std::size_t objects_ = 0;
    std::size_t components_ = 0;
    std::size_t types_ = 0;
    std::vector<PendingRemap> remaps_;
};

std::unique_ptr<GameObject> CopyWithPlan(const GameObject& source, const TreeCopyPlan& plan) {
    if (!plan.remaps) return PlannedCopy(plan, nullptr).Copy(source);
    CloneMap map;
    map.objects.resize(plan.objectRank.size());
    map.components.resize(plan.componentRank.size());
    PlannedCopy copying(plan, &map);
    std::unique_ptr<GameObject> copy = copying.Copy(source);
    copying.Remap();
    return copy;
}

} // namespace

Prototype::Prototype(std::string name, std::unique_ptr<GameObject> root) : name_(std::move(name)), root_(std::move(root)) {}

Prototype::~Prototype() = default;

std::unique_ptr<GameObject> Prototype::Clone() const {
    if (!plan_) plan_ = std::make_unique<TreeCopyPlan>(PlanFor(*root_));
    return CopyWithPlan(*root_, *plan_);
}

std::unique_ptr<GameObject> Prototype::CloneTree(const GameObject& source) { return CopyWithPlan(source, PlanFor(source)); }

} // namespace quillmere::platform
