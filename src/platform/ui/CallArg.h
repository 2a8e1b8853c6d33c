#pragma once

#include "platform/content/Fields.h"

#include <string>
#include <variant>

namespace quillmere::platform {

/// The argument a configured UI call passes: none, a whole number, a number,
/// a text or a flag. In content: "arg": 2, "arg": 0.5, "arg": "url", "arg": true.
class CallArg final {
public:
    using Value = std::variant<std::monostate, int, float, std::string, bool>;

    CallArg() = default;
    CallArg(int v) : value_(v) {}
    CallArg(float v) : value_(v) {}
    CallArg(std::string v) : value_(std::move(v)) {}
    CallArg(const char* v) : value_(std::string(v)) {}
    CallArg(bool v) : value_(v) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    const Value& value() const { return value_; }

    /// The argument as a whole number: numbers truncate toward zero, flags
    /// are 0 or 1; a text or none gives fallback.
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    /// Texts as they are, numbers and flags written out; none gives fallback.
    std::string AsString(const std::string& fallback = {}) const;
    /// Flags as they are, numbers true when not 0; a text or none gives fallback.
    bool AsBool(bool fallback = false) const;

    friend bool operator==(const CallArg& a, const CallArg& b) { return a.value_ == b.value_; }

private:
    Value value_;
};

template <>
struct FieldCodec<CallArg> {
    static void Read(CallArg& out, const Json& j, LoadContext& ctx);
};

} // namespace quillmere::platform
