/*
 * Keeps a table from component type names to named functions and runs the one a UiCall asks for.
 * FindComponent does the matching for both Problem, which only reports, and Invoke, which runs the
 * function on the component found. Registrations must be in place before calls are checked
 * strictly or run.
 */
#include "platform/ui/UiCalls.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiCall.h"

#include <exception>

namespace quillmere::platform {

std::map<std::string, UiCalls::TypeEntry>& UiCalls::Types() {
    // Built on first use, so registering from another file's static initializer works whatever the
    // initialization order.
    static std::map<std::string, TypeEntry> types;
    return types;
}

void UiCalls::Add(const std::string& typeName, std::type_index type, const std::string& callName, Fn fn) {
    TypeEntry& entry = Types()[typeName];
    entry.type = type;
    // Registering the same name again replaces the earlier function.
    entry.calls[callName] = std::move(fn);
}

bool UiCalls::KnowsType(const std::string& typeName) { return Types().count(typeName) != 0; }

bool UiCalls::Has(const std::string& typeName, const std::string& callName) {
    auto it = Types().find(typeName);
    return it != Types().end() && it->second.calls.count(callName) != 0;
}

std::vector<std::string> UiCalls::CallsOf(const std::string& typeName) {
    std::vector<std::string> names;
    auto it = Types().find(typeName);
    if (it == Types().end()) return names;
    for (const auto& [name, fn] : it->second.calls) names.push_back(name);
    return names;
}

void UiCalls::Clear() { Types().clear(); }

const UiCalls::TypeEntry* UiCalls::EntryFor(std::type_index type, std::string* nameOut) {
    // The table is keyed by name, so finding an entry by C++ type means walking all of it.
    for (const auto& [name, entry] : Types()) {
        if (entry.type == type) {
            if (nameOut) *nameOut = name;
            return &entry;
        }
    }
    return nullptr;
}

namespace {
std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
    return text.empty() ? "none" : text;
}
} // namespace

Component* UiCalls::FindComponent(const UiCall& call, const Fn** fnOut, std::string* problem) {
    GameObject* target = call.target.get();
    if (!target) {
        *problem = "the call \"" + call.call + "\" has no target (or it is gone)";
        return nullptr;
    }
    std::vector<Component*> components;
    target->GetComponents(components);
    if (!call.component.empty()) {
        auto known = Types().find(call.component);
        // typeid(void) is only a starting value, as a type_index cannot be empty. A type without
        // registered calls still gets its real type from the ComponentRegistry, so a missing
        // component is told apart from a missing call.
        std::type_index type(typeid(void));
        if (known != Types().end()) type = known->second.type;
        else if (const ComponentType* registered = ComponentRegistry::Instance().Find(call.component)) type = registered->type;
        else {
            *problem = "unknown component type \"" + call.component + "\"";
            return nullptr;
        }
        Component* found = nullptr;
        for (Component* c : components) {
            // The exact dynamic type must match; a component of a derived class is not found under
            // its base's name.
            if (std::type_index(typeid(*c)) == type) {
                found = c;
                break;
            }
        }
        if (!found) {
            *problem = "the object \"" + target->Path() + "\" has no " + call.component;
            return nullptr;
        }
        if (known == Types().end() || !known->second.calls.count(call.call)) {
            *problem = call.component + " has no call \"" + call.call + "\" (calls: " + Joined(CallsOf(call.component)) + ")";
            return nullptr;
        }
        *fnOut = &known->second.calls.at(call.call);
        return found;
    }
    // Without a component name, the first component in object order that has the call answers.
    for (Component* c : components) {
        const TypeEntry* entry = EntryFor(std::type_index(typeid(*c)), nullptr);
        if (!entry) continue;
        auto it = entry->calls.find(call.call);
        if (it != entry->calls.end()) {
            *fnOut = &it->second;
            return c;
        }
    }
    *problem = "no component on \"" + target->Path() + "\" has a call \"" + call.call + "\"";
    return nullptr;
}

std::string UiCalls::Problem(const UiCall& call, bool strict) {
    const Fn* fn = nullptr;
    std::string problem;
    if (FindComponent(call, &fn, &problem)) return {};
    // A missing target is reported even without strict checks.
    if (strict || !call.target.get()) return problem;
    // Leniency for types whose calls nobody has registered (yet).
    if (!call.component.empty()) {
        const bool typeExists = ComponentRegistry::Instance().Find(call.component) != nullptr;
        // This matches the wording of FindComponent's message, so the two texts must change
        // together.
        if (typeExists && !KnowsType(call.component) && problem.find(" has no call ") != std::string::npos) return {};
        return problem;
    }
    std::vector<Component*> components;
    call.target->GetComponents(components);
    // One component with registered calls is enough to make the missing name an error; if none has
    // any, the name may still be registered later.
    for (Component* c : components) {
        if (EntryFor(std::type_index(typeid(*c)), nullptr)) return problem;
    }
    return {};
}

bool UiCalls::Invoke(const UiCall& call, const CallArg& arg) {
    const Fn* fn = nullptr;
    std::string problem;
    Component* component = FindComponent(call, &fn, &problem);
    if (!component) {
        Log::Error("UI call failed: " + problem);
        return false;
    }
    try {
        (*fn)(*component, arg);
    } catch (const std::exception& error) {
        Log::Error("UI call \"" + call.call + "\" failed: " + error.what());
        return false;
    }
    return true;
}

} // namespace quillmere::platform
