/*
 * Converts a configured argument to the type a call wants, and reads one from JSON. Each getter
 * tries the alternatives of the variant in turn and returns the fallback when none converts.
 */
#include "platform/ui/CallArg.h"

#include <fmt/format.h>

#include <cmath>

namespace quillmere::platform {

int CallArg::AsInt(int fallback) const {
    if (auto* i = std::get_if<int>(&value_)) return *i;
    // 7.9 gives 7 and -7.9 gives -7; NaN and the infinities have no whole number and give the
    // fallback.
    if (auto* f = std::get_if<float>(&value_)) return std::isfinite(*f) ? static_cast<int>(*f) : fallback;
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1 : 0;
    return fallback;
}

float CallArg::AsFloat(float fallback) const {
    // Passed on unchecked, so NaN and infinities reach the caller, unlike in AsInt().
    if (auto* f = std::get_if<float>(&value_)) return *f;
    if (auto* i = std::get_if<int>(&value_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&value_)) return *b ? 1.0f : 0.0f;
    return fallback;
}

std::string CallArg::AsString(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    if (auto* i = std::get_if<int>(&value_)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value_)) return fmt::format("{}", *f); // shortest form: 7, 0.5
    if (auto* b = std::get_if<bool>(&value_)) return *b ? "true" : "false";
    return fallback;
}

bool CallArg::AsBool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    if (auto* i = std::get_if<int>(&value_)) return *i != 0;
    // NaN differs from 0 and so counts as true.
    if (auto* f = std::get_if<float>(&value_)) return *f != 0.0f;
    return fallback;
}

// The order of the tests matters: is_number() also accepts integers, so they are picked out first.
// 2 is kept as an int and 2.0 as a float, while null makes an empty argument.
void FieldCodec<CallArg>::Read(CallArg& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) out = CallArg();
    else if (j.is_boolean()) out = CallArg(j.get<bool>());
    else if (j.is_number_integer()) {
        int value = 0;
        FieldCodec<int>::Read(value, j, ctx);
        out = CallArg(value);
    } else if (j.is_number()) out = CallArg(j.get<float>());
    else if (j.is_string()) out = CallArg(j.get<std::string>());
    else ctx.Fail("expected nothing, a number, a text or true/false");
}

} // namespace quillmere::platform
