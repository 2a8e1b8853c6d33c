#pragma once

#include "platform/Component.h"
#include "platform/ui/CallArg.h"

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace quillmere::platform {

struct UiCall;

/// The named operations that content can bind to controls, per component
/// type. Game components register theirs at start-up, before content is read:
///   UiCalls::Register<MainMenu>("MainMenu", "GoLevel", [](MainMenu& self, const CallArg&) { self.GoLevel(); });
/// The type name is the one the component is registered under in the
/// ComponentRegistry.
class UiCalls final {
public:
    using Fn = std::function<void(Component&, const CallArg&)>;

    template <class T>
    static void Register(const std::string& typeName, const std::string& callName,
                         std::function<void(T&, const CallArg&)> fn) {
        static_assert(std::is_base_of_v<Component, T>);
        Add(typeName, std::type_index(typeid(T)), callName,
            [fn = std::move(fn)](Component& c, const CallArg& arg) { fn(static_cast<T&>(c), arg); });
    }

    /// Whether any call is registered for the component type of that name.
    static bool KnowsType(const std::string& typeName);
    static bool Has(const std::string& typeName, const std::string& callName);
    /// The names of a type's calls, sorted (for error messages).
    static std::vector<std::string> CallsOf(const std::string& typeName);

    /// What is wrong with a call whose target is resolved, or empty when it
    /// can run. A call on a component type that has no registered calls is
    /// reported only when `strict` (its calls may be registered later).
    static std::string Problem(const UiCall& call, bool strict = false);

    /// With strict checks on, content is read with Problem(call, true): for
    /// --check, once every game component has registered its calls.
    static void SetStrictChecks(bool strict) { strict_ = strict; }
    static bool strictChecks() { return strict_; }

    /// Runs a call (see UiCall::Invoke). A call that throws is logged.
    static bool Invoke(const UiCall& call, const CallArg& arg);

    /// Forgets every registration (tests).
    static void Clear();

private:
    struct TypeEntry {
        std::type_index type{typeid(void)};
        std::map<std::string, Fn> calls;
    };

    static void Add(const std::string& typeName, std::type_index type, const std::string& callName, Fn fn);
    static std::map<std::string, TypeEntry>& Types();
    static const TypeEntry* EntryFor(std::type_index type, std::string* nameOut);
    static Component* FindComponent(const UiCall& call, const Fn** fnOut, std::string* problem);

    static inline bool strict_ = false;
};

} // namespace quillmere::platform
