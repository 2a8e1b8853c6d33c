/*
 * Reads an interaction string into a kind with its duration and press point. Parse isolates the
 * name and the text in parentheses, and ParseTapParameters splits that text at commas into
 * name=value items. Values not given keep the defaults, and any error throws, so no half-filled
 * result is returned.
 */
#include "platform/input/InputInteraction.h"

#include "platform/input/InputSetupError.h"

#include <charconv>
#include <cmath>
#include <string>

namespace quillmere::platform {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// from_chars stops at the first character it cannot use, so the end check is what refuses "0.3s".
// Infinity and NaN are refused as well as zero and negatives.
float ParsePositive(std::string_view name, std::string_view value) {
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number) || number <= 0.0f) {
        throw InputSetupError("Tap parameter " + std::string(name) + " needs a positive number, not \"" +
                              std::string(value) + "\"");
    }
    return number;
}

void ParseTapParameters(std::string_view parameters, InputInteraction& tap) {
    while (!parameters.empty()) {
        const auto comma = parameters.find(',');
        const std::string_view item = Trim(parameters.substr(0, comma));
        // "duration=0.3,pressPoint=0.6" yields "duration=0.3" and leaves "pressPoint=0.6" for the
        // next round. Without a comma the rest becomes empty and the loop ends.
        parameters = comma == std::string_view::npos ? std::string_view() : parameters.substr(comma + 1);
        const auto equals = item.find('=');
        if (equals == std::string_view::npos) {
            throw InputSetupError("Tap parameter \"" + std::string(item) + "\" has no value");
        }
        const std::string_view name = Trim(item.substr(0, equals));
        const std::string_view value = Trim(item.substr(equals + 1));
        // Names are case-sensitive; if one is repeated, the last value wins.
        if (name == "duration") {
            tap.duration = ParsePositive(name, value);
        } else if (name == "pressPoint") {
            tap.pressPoint = ParsePositive(name, value);
        } else {
            throw InputSetupError("unknown Tap parameter \"" + std::string(name) + "\"");
        }
    }
}

} // namespace

InputInteraction InputInteraction::Parse(std::string_view text) {
    InputInteraction result;
    text = Trim(text);
    if (text.empty()) return result;
    if (text.find(';') != std::string_view::npos) {
        throw InputSetupError("only one interaction per binding is supported, not \"" + std::string(text) + "\"");
    }
    const auto open = text.find('(');
    const std::string_view name = Trim(text.substr(0, open));
    if (name != "Tap") throw InputSetupError("unknown interaction \"" + std::string(name) + "\"");
    result.kind = Kind::Tap;
    if (open != std::string_view::npos) {
        // The text was trimmed and is not empty, so `back()` is valid and spaces after the ')' do
        // no harm.
        if (text.back() != ')') throw InputSetupError("interaction \"" + std::string(text) + "\" lacks a closing ')'");
        // Leaves out both parentheses: "Tap(duration=0.3)" has 17 characters with '(' at 3, so 17
        // - 3 - 2 = 12 are passed on. "Tap()" passes none and keeps the defaults.
        ParseTapParameters(text.substr(open + 1, text.size() - open - 2), result);
    }
    return result;
}

} // namespace quillmere::platform
