/*
 * Keeps one ComponentType per registered name and finds it by name, type_index or type_info.
 * types_ owns the entries and the three maps only point at them. Each entry has its own
 * allocation, so its address holds while types_ grows.
 */
#include "platform/content/ComponentRegistry.h"

#include <algorithm>

namespace quillmere::platform {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType type) {
    // A known name is overwritten in place, so pointers that Find gave out earlier stay valid and
    // show the new registration.
    if (auto it = byName_.find(type.name); it != byName_.end()) {
        *it->second = std::move(type); // registering twice keeps the last
        byType_[it->second->type] = it->second;
        return;
    }
    types_.push_back(std::make_unique<ComponentType>(std::move(type)));
    ComponentType* stored = types_.back().get();
    byName_[stored->name] = stored;
    byType_[stored->type] = stored;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
    // The address of a type_info is only a shortcut; a miss falls back to the type_index, which
    // compares equal for the same type.
    if (auto it = byInfo_.find(&type); it != byInfo_.end()) return it->second;
    const ComponentType* found = Find(std::type_index(type));
    // Unregistered types are not remembered: they may be registered later.
    if (found) byInfo_.emplace(&type, found);
    return found;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& t : types_) names.push_back(t->name);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace quillmere::platform
