/*
 * Turns argv into the fields of CommandLine, with CLI11 doing the flag handling. Plain text
 * options and flags are bound straight to the members, while numbers, summons and preferences
 * arrive as text in local strings. Small parsers return an empty optional for malformed text, and
 * the validators built on them make CLI11 refuse it with a message. Once the whole command line
 * has been accepted, the same parsers run again to fill the typed members.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cmath>
#include <exception>
#include <limits>

namespace quillmere {

namespace {

/// "Persecutor@2.5" -> {"Persecutor", 2.5}; a name alone means at once.
std::optional<CommandLine::Summon> ParseSummon(const std::string& text) {
    // The first '@' splits the text, so "A@1@2" leaves "1@2" as the seconds and is refused below.
    // Without an '@', substr up to npos takes the whole text as the name.
    const std::size_t at = text.find('@');
    CommandLine::Summon summon{text.substr(0, at), 0.0};
    if (summon.monster.empty()) return std::nullopt;
    if (at != std::string::npos) {
        const std::string seconds = text.substr(at + 1);
        std::size_t used = 0;
        try {
            summon.seconds = std::stod(seconds, &used);
        } catch (const std::exception&) {
            // Reached for "Name@" with nothing after the sign, for words, and for numbers outside
            // the range of a double.
            return std::nullopt;
        }
        // std::stod stops quietly at the first character it cannot use: "2.5s" gives 2.5 with 3 of
        // 4 characters used, so the count has to match. It also accepts "inf" and "nan", hence the
        // finite test.
        if (used != seconds.size() || !std::isfinite(summon.seconds) || summon.seconds < 0.0) return std::nullopt;
    }
    return summon;
}

/// "captions=1" -> {"captions", 1}: a key of letters, digits, '.' and '_', and a finite number.
std::optional<CommandLine::Pref> ParsePref(const std::string& text) {
    const std::size_t at = text.find('=');
    // The position of '=' is also the length of the key, so this refuses an empty key and one
    // longer than 64 characters.
    if (at == std::string::npos || at == 0 || at > 64) return std::nullopt;
    CommandLine::Pref pref{text.substr(0, at), 0.0};
    for (char c : pref.key) {
        // The cast matters: std::isalnum is undefined for negative values, which a plain char can
        // hold for non-ASCII bytes.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return std::nullopt;
    }
    const std::string number = text.substr(at + 1);
    std::size_t used = 0;
    try {
        pref.value = std::stod(number, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (number.empty() || used != number.size() || !std::isfinite(pref.value)) return std::nullopt;
    // The spelling decides the type, not the value: "1" is stored as an integer, while "1.0" and
    // "1e3" are floats.
    pref.isFloat = number.find_first_of(".eE") != std::string::npos;
    // Whole numbers go into the store's 32-bit integers.
    if (!pref.isFloat && std::abs(pref.value) > 2147483647.0) return std::nullopt;
    return pref;
}

/// A whole number written in digits only, no greater than `maximum`: no sign,
/// no empty text, and nothing that wraps round or saturates silently.
std::optional<std::uint64_t> ParseWhole(const std::string& text, std::uint64_t maximum) {
    // The largest 64-bit value has 20 digits, so longer text is refused unread, leading zeros
    // included.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests value * 10 + digit against the maximum before computing it, so the sum cannot
        // overflow. With maximum 100, "100" reaches value 10 and digit 0, and 10 > 100 / 10 is
        // false, so it passes; "101" has 10 > 99 / 10 = 9 and is refused. The subtraction is
        // unsigned, so maximum must be at least 9.
        if (value > (maximum - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Builds a range check with both ends included. The limits are captured by value because the
// validator runs later, during cli.parse. CLI11 takes an empty string as acceptance and other text
// as the error message.
CLI::Validator WholeValidator(std::uint64_t minimum, std::uint64_t maximum) {
    return CLI::Validator(
        [minimum, maximum](std::string& text) -> std::string {
            const auto value = ParseWhole(text, maximum);
            if (value && *value >= minimum) return {};
            return "expected a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
                   ", got \"" + text + "\"";
        },
        "N");
}

CLI::Validator SummonValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return ParseSummon(text) ? std::string() : "expected NAME or NAME@SECONDS, got \"" + text + "\"";
        },
        "NAME@SECONDS");
}

CLI::Validator PrefValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return ParsePref(text) ? std::string() : "expected KEY=NUMBER, got \"" + text + "\"";
        },
        "KEY=NUMBER");
}

} // namespace

// The local strings must outlive cli.parse, since add_option keeps references to them. The
// repeatable options append to their vectors, so a second call on the same object would add to the
// first call's entries.
std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Quillmere: a house at night, and what lives in it."};
    // Numbers are read as text and checked here, so that "", "-1" or a number
    // too large is refused instead of becoming 0 or wrapping round.
    std::string seedText;
    std::string framesText;
    auto* seedOption = cli.add_option("--seed", seedText, "Seed of the random stream (reproducible runs)")
                           ->check(WholeValidator(0, std::numeric_limits<std::uint32_t>::max()));
    cli.add_flag("--headless", headless, "No window and no sound; fixed frame time");
    auto* framesOption =
        cli.add_option("--frames", framesText, "Stop after this many frames")->check(WholeValidator(1, kMaxFrames));
    cli.add_option("--scene", scene, "Scene to start in")->check(CLI::IsMember({"menu", "run"}));
    cli.add_option("--level", level, "Level record to play when starting in the run scene");
    cli.add_option("--screenshot", screenshot, "Write the last frame as a PNG and exit");
    cli.add_flag("--stats", stats, "Print frame times and peak memory at exit");
    cli.add_option("--record", record, "Record input events with their frames to a file");
    cli.add_option("--replay", replay, "Replay input events from a file")->check(CLI::ExistingFile);
    cli.add_flag("--check", check, "Validate all content and exit");
    cli.add_option("--prefs", prefs, "Preferences store file");
    cli.add_option("--data", dataDir, "Content directory")->check(CLI::ExistingDirectory);
    cli.add_option("--assets", assetsDir, "Asset directory (default: assets/ beside the content directory, else this checkout's)")
        ->check(CLI::ExistingDirectory);
    cli.add_flag("--mobile", mobile, "Show the phone layout; the mouse acts as touch");
    cli.add_option("--last-device", lastDevice,
                   "Start as if this device gave the latest input, for the key hints (developers)")
        ->check(CLI::IsMember({"keyboard", "gamepad", "touch"}));
    cli.add_flag("--version", version, "Print the version and exit");
    std::vector<std::string> summonTexts;
    cli.add_option("--summon", summonTexts, "Call a monster NAME@SECONDS of game time into the run (developers)")
        ->check(SummonValidator());
    std::string insanityText;
    auto* insanityOption = cli.add_option("--insanity", insanityText, "Set the player's insanity to PERCENT of the maximum (developers)")
                               ->check(WholeValidator(0, 100));
    cli.add_flag("--first-launch", firstLaunch,
                 "Show the first-launch screens (notice, brightness) when not yet seen, also headless");
    std::vector<std::string> prefTexts;
    cli.add_option("--pref", prefTexts, "Store a preference KEY=NUMBER before the game starts (developers)")
        ->check(PrefValidator());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help also arrives here as a ParseError. exit() prints the help or the error and
        // returns the matching code, 0 for help.
        return cli.exit(error);
    }
    // An option converts to true only when it was given, which keeps an absent --seed apart from
    // "--seed 0". The dereference relies on the validator having accepted this text under the same
    // maximum, so change both limits together.
    if (*seedOption) seed = static_cast<std::uint32_t>(*ParseWhole(seedText, std::numeric_limits<std::uint32_t>::max()));
    if (*framesOption) frames = *ParseWhole(framesText, kMaxFrames);
    if (*insanityOption) insanity = static_cast<std::uint32_t>(*ParseWhole(insanityText, 100));
    // Each text has passed its validator, so the optional holds a value here; dropping the check
    // above would break that.
    for (const std::string& text : summonTexts) summons.push_back(*ParseSummon(text));
    for (const std::string& text : prefTexts) prefValues.push_back(*ParsePref(text));
    return std::nullopt;
}

} // namespace quillmere
