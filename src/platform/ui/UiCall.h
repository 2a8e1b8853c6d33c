#pragma once

#include "platform/content/Fields.h"
#include "platform/content/References.h"
#include "platform/ui/CallArg.h"

#include <string>
#include <vector>

namespace quillmere::platform {

/// A game operation bound to a control in content, called by name:
///   {"target": "Canvas/Menu", "component": "MainMenu", "call": "GoLevel", "arg": 2}
/// "component" may be left out: the first component on the target that has
/// a call of that name answers. The names are checked when the file is read
/// against the calls registered in UiCalls (see UiCalls::Problem).
struct UiCall {
    ObjectRef target;
    std::string component;
    std::string call;
    CallArg arg;

    /// Runs the call with its configured argument. False (logged) when the
    /// target, the component or the call cannot be found.
    bool Invoke() const;
    /// Value-changed events pass their value; it is used when no argument is configured.
    bool Invoke(const CallArg& eventValue) const;
};

/// Runs every call of a list; a failing one is logged and the others still run.
void InvokeAll(const std::vector<UiCall>& calls);
void InvokeAll(const std::vector<UiCall>& calls, const CallArg& eventValue);

template <>
struct FieldCodec<UiCall> {
    static void Read(UiCall& out, const Json& j, LoadContext& ctx);
    /// Resolves the target and checks the call against the registry.
    static void Resolve(UiCall& value, RefResolver& r);
    static void Remap(UiCall& value, const CloneMap& map) { FieldCodec<ObjectRef>::Remap(value.target, map); }
};

} // namespace quillmere::platform
