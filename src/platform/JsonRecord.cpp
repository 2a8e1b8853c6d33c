/*
 * Holds the non-template half of reading and writing records: text to and from JSON values, number
 * checks, and the wording of errors. The templates in the header walk a record's members and call
 * these helpers with the member's path, so a failure deep inside a record can name its place.
 * Failures come back as a false or empty result with a message, and the parser's exceptions stop
 * in Parse.
 */
#include "platform/JsonRecord.h"

#include <charconv>
#include <cmath>

namespace quillmere::platform {

std::string JsonRecord::ToCompactText(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<JsonRecord::Json> JsonRecord::Parse(const std::string& text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) { // a syntax error, or a number too large for a double
        if (error != nullptr) *error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

double JsonRecord::FloatAsShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    // The float overload writes the fewest digits that identify the float, "0.8" for 0.8f; reading
    // them back as a double drops the digits a plain cast would expose.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, result);
    return result;
}

std::string JsonRecord::TypeName(const Json& json) {
    // Floats must be tested first, since is_number is true for them too.
    if (json.is_number_float()) return "a fractional number";
    if (json.is_number()) return "an integer";
    return std::string(json.type_name());
}

std::string JsonRecord::MemberPath(std::string_view parent, std::string_view name) {
    if (parent.empty()) return std::string(name);
    return std::string(parent) + "." + std::string(name);
}

std::string JsonRecord::WrongType(const std::string& path, std::string_view expected, const Json& json) {
    const std::string where = path.empty() ? std::string("record") : "member \"" + path + "\"";
    return where + ": expected " + std::string(expected) + ", got " + TypeName(json);
}

bool JsonRecord::ReadInteger(const Json& json, std::int64_t min, std::uint64_t max, std::int64_t& outSigned,
                             std::uint64_t& outUnsigned, bool& isUnsigned, const std::string& path,
                             std::string& problem) {
    // A value the parser could not hold in 64 bits arrives as a float, so
    // refusing floats also refuses every integer too large to represent.
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        // No test against min is needed: the caller passes a type's lowest value, which is never
        // above zero.
        if (value <= max) {
            outUnsigned = value;
            isUnsigned = true;
            return true;
        }
        problem = "member \"" + path + "\": " + std::to_string(value) + " is outside the range [" +
                  std::to_string(min) + ", " + std::to_string(max) + "]";
        return false;
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        // The sign is tested before the cast, because -1 would turn into the largest 64-bit value
        // and seem above any smaller max.
        const bool aboveMax = value > 0 && static_cast<std::uint64_t>(value) > max;
        if (value >= min && !aboveMax) {
            outSigned = value;
            isUnsigned = false;
            return true;
        }
        problem = "member \"" + path + "\": " + std::to_string(value) + " is outside the range [" +
                  std::to_string(min) + ", " + std::to_string(max) + "]";
        return false;
    }
    problem = WrongType(path, "an integer", json);
    return false;
}

bool JsonRecord::ReadDouble(const Json& json, double& out, const std::string& path, std::string& problem) {
    if (json.is_number()) {
        out = json.get<double>();
        return true;
    }
    // Non-finite floats are written as null; reading null back keeps the round trip.
    if (json.is_null()) {
        // An infinity was also written as null, so it comes back as NaN.
        out = std::nan("");
        return true;
    }
    problem = WrongType(path, "a number", json);
    return false;
}

} // namespace quillmere::platform
