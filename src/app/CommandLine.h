#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillmere {

/// What the player (or a test) asked for on the command line.
struct CommandLine {
    /// The most frames --frames accepts: about seven months at 60 frames a second.
    static constexpr std::uint64_t kMaxFrames = 1'000'000'000;

    std::optional<std::uint32_t> seed;   ///< --seed N: one random stream, reproducible
    bool headless = false;               ///< --headless: no window, no sound, fixed frame time
    std::optional<std::uint64_t> frames; ///< --frames N: stop after N frames
    std::string scene = "menu";          ///< --scene menu|run
    std::string level;                   ///< --level NAME: the level of a run started with --scene run
    std::string screenshot;              ///< --screenshot FILE: PNG of the last frame, then exit
    bool stats = false;                  ///< --stats: frame times and peak memory at exit
    std::string record;                  ///< --record FILE: write input events with their frames
    std::string replay;                  ///< --replay FILE: feed recorded input back
    bool check = false;                  ///< --check: validate all content and exit
    std::string prefs;                   ///< --prefs FILE: the preferences store
    std::string dataDir;                 ///< --data DIR: content root (default: the source tree's data/)
    std::string assetsDir;               ///< --assets DIR: sprites and sounds (default: beside the content folder)
    bool mobile = false;                 ///< --mobile: the phone layout, touch emulated by the mouse
    /// --last-device keyboard|gamepad|touch: developers start as if that device
    /// gave the latest input (the key hints follow it); real input takes over.
    std::string lastDevice;
    bool version = false;                ///< --version
    bool firstLaunch = false;            ///< --first-launch: the first-launch screens also headless
    /// --pref KEY=NUMBER (repeatable, developers): a preference stored before
    /// the game starts, as an integer, or as a float when written with a point.
    struct Pref {
        std::string key;
        double value = 0.0;
        bool isFloat = false;
    };
    std::vector<Pref> prefValues;

    /// --summon NAME@SECONDS (repeatable): a developer's shortcut that calls
    /// the monster's entry point that many seconds of game time into the run.
    struct Summon {
        std::string monster;
        double seconds = 0.0;
    };
    std::vector<Summon> summons;
    /// --insanity PERCENT: a developer's shortcut that sets the player's
    /// insanity to that share of the maximum once the run has started.
    std::optional<std::uint32_t> insanity;

    /// Parses argv. Returns an exit code when the program should stop at once
    /// (--help, a bad flag), nothing when it should run.
    std::optional<int> Parse(int argc, char** argv);
};

} // namespace quillmere
