/*
 * Reads a call binding from JSON, checks it and passes it to UiCalls to run. Read checks what the
 * names alone can tell; Resolve runs later, when the target object can be looked up, and checks
 * the rest.
 */
#include "platform/ui/UiCall.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/ui/UiCalls.h"

namespace quillmere::platform {

bool UiCall::Invoke() const { return UiCalls::Invoke(*this, arg); }

// A configured argument wins: with arg 2 the call gets 2 whatever the event passes; without one it
// gets the event's value.
bool UiCall::Invoke(const CallArg& eventValue) const { return UiCalls::Invoke(*this, arg.empty() ? eventValue : arg); }

void InvokeAll(const std::vector<UiCall>& calls) {
    for (const UiCall& call : calls) call.Invoke();
}

void InvokeAll(const std::vector<UiCall>& calls, const CallArg& eventValue) {
    for (const UiCall& call : calls) call.Invoke(eventValue);
}

void FieldCodec<UiCall>::Read(UiCall& out, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a call: {\"target\": path, \"call\": name, \"arg\": value}");
    // Fields are gathered in a local value, and out is assigned only once the checks are through.
    UiCall value;
    const std::string outer = ctx.field;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.field = outer + "." + it.key();
        if (it.key() == "target") FieldCodec<ObjectRef>::Read(value.target, it.value(), ctx);
        else if (it.key() == "component") FieldCodec<std::string>::Read(value.component, it.value(), ctx);
        else if (it.key() == "call") FieldCodec<std::string>::Read(value.call, it.value(), ctx);
        else if (it.key() == "arg") FieldCodec<CallArg>::Read(value.arg, it.value(), ctx);
        else ctx.Fail("unknown field");
    }
    ctx.field = outer;
    if (value.call.empty()) ctx.Fail("a call needs a \"call\" name");
    if (value.target.path().empty()) ctx.Fail("a call needs a \"target\" object");
    if (!value.component.empty()) {
        if (!ComponentRegistry::Instance().Find(value.component) && !UiCalls::KnowsType(value.component))
            ctx.Fail("unknown component type \"" + value.component + "\"");
        // A type with no registered calls passes here; Resolve decides about it, depending on the
        // strict setting.
        if (UiCalls::KnowsType(value.component) && !UiCalls::Has(value.component, value.call)) {
            std::string known;
            for (const std::string& n : UiCalls::CallsOf(value.component)) known += (known.empty() ? "" : ", ") + n;
            ctx.Fail(value.component + " has no call \"" + value.call + "\" (calls: " + known + ")");
        }
    }
    out = std::move(value);
}

void FieldCodec<UiCall>::Resolve(UiCall& value, RefResolver& r) {
    const std::string outer = r.context.field;
    // The target comes first because UiCalls::Problem inspects the components of the resolved
    // object.
    r.context.field = outer + ".target";
    FieldCodec<ObjectRef>::Resolve(value.target, r);
    r.context.field = outer;
    const std::string problem = UiCalls::Problem(value, UiCalls::strictChecks());
    if (!problem.empty()) r.context.Fail(problem);
}

} // namespace quillmere::platform
