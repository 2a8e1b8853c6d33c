#pragma once

#include "platform/Component.h"
#include "platform/content/Fields.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace quillmere::platform {

/// What the content loader knows of one component type.
struct ComponentType {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    bool hasReferences = false; ///< some field needs resolving or remapping
};

/// Every component type that content may name, by its name. Each subsystem
/// registers its own types at start-up.
///   registry.Register<Player>("Player");   // Player::Describe(FieldSet<Player>&) lists its fields
class ComponentRegistry final {
public:
    static ComponentRegistry& Instance();

    template <class T>
    void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_copy_constructible_v<T>, "components are copied when templates are instantiated");
        ComponentType type;
        type.name = name;
        type.type = std::type_index(typeid(T));
        type.create = [] { return std::make_unique<T>(); };
        type.clone = [](const Component& source) { return std::make_unique<T>(static_cast<const T&>(source)); };
        FieldSet<T> fields;
        if constexpr (requires(FieldSet<T>& f) { T::Describe(f); }) T::Describe(fields);
        type.fields = std::move(fields.fields());
        for (const FieldInfo& f : type.fields) type.hasReferences = type.hasReferences || f.resolve || f.remap;
        Add(std::move(type));
    }

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    /// The same, for copying templates: remembers each type_info it has seen,
    /// so a lookup is a pointer hash instead of hashing the type's name.
    const ComponentType* Find(const std::type_info& type) const;
    std::vector<std::string> Names() const;

private:
    void Add(ComponentType type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
    mutable std::unordered_map<const std::type_info*, const ComponentType*> byInfo_;
};

} // namespace quillmere::platform
