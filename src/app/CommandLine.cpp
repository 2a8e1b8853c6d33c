#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <exception>

namespace quillmere {

namespace {

/// "Persecutor@2.5" -> {"Persecutor", 2.5}; a name alone means at once.
std::optional<CommandLine::Summon> ParseSummon(const std::string& text) {
    const std::size_t at = text.find('@');
    CommandLine::Summon summon{text.substr(0, at), 0.0};
    if (summon.monster.empty()) return std::nullopt;
    if (at != std::string::npos) {
        const std::string seconds = text.substr(at + 1);
        std::size_t used = 0;
        try {
            summon.seconds = std::stod(seconds, &used);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (used != seconds.size() || !std::isfinite(summon.seconds) || summon.seconds < 0.0) return std::nullopt;
    }
    return summon;
}

CLI::Validator SummonValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return ParseSummon(text) ? std::string() : "expected NAME or NAME@SECONDS, got \"" + text + "\"";
        },
        "NAME@SECONDS");
}

} // namespace

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Quillmere: a house at night, and what lives in it."};
    std::uint32_t seedValue = 0;
    std::uint64_t frameCount = 0;
    auto* seedOption = cli.add_option("--seed", seedValue, "Seed of the random stream (reproducible runs)");
    cli.add_flag("--headless", headless, "No window and no sound; fixed frame time");
    auto* framesOption = cli.add_option("--frames", frameCount, "Stop after this many frames");
    cli.add_option("--scene", scene, "Scene to start in")->check(CLI::IsMember({"menu", "run"}));
    cli.add_option("--level", level, "Level record to play when starting in the run scene");
    cli.add_option("--screenshot", screenshot, "Write the last frame as a PNG and exit");
    cli.add_flag("--stats", stats, "Print frame times and peak memory at exit");
    cli.add_option("--record", record, "Record input events with their frames to a file");
    cli.add_option("--replay", replay, "Replay input events from a file")->check(CLI::ExistingFile);
    cli.add_flag("--check", check, "Validate all content and exit");
    cli.add_option("--prefs", prefs, "Preferences store file");
    cli.add_option("--data", dataDir, "Content directory")->check(CLI::ExistingDirectory);
    cli.add_flag("--mobile", mobile, "Show the phone layout; the mouse acts as touch");
    cli.add_flag("--version", version, "Print the version and exit");
    std::vector<std::string> summonTexts;
    cli.add_option("--summon", summonTexts, "Call a monster NAME@SECONDS of game time into the run (developers)")
        ->check(SummonValidator());
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error);
    }
    if (*seedOption) seed = seedValue;
    if (*framesOption) frames = frameCount;
    for (const std::string& text : summonTexts) summons.push_back(*ParseSummon(text));
    return std::nullopt;
}

} // namespace quillmere
