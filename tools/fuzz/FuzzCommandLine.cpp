// The command line: the input is split into arguments at NUL bytes (or new
// lines). Parsing either stops with an exit status or gives options that hold
// what the game relies on: a known scene, summons with a name and a finite,
// non-negative time. Parsing the same words twice gives the same options.
#include "tools/fuzz/FuzzSupport.h"

#include "app/CommandLine.h"

#include <cmath>
#include <cstdio>

using namespace quillmere;
using namespace quillmere::fuzz;

namespace {

std::vector<std::string> Words(std::string_view input) {
    std::vector<std::string> words{"quillmere"};
    std::string word;
    for (char c : input) {
        if (c == '\0' || c == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::string Describe(const CommandLine& o) {
    std::string d = std::to_string(o.seed.value_or(0)) + (o.seed ? "s" : "-") + std::to_string(o.frames.value_or(0)) +
                    o.scene + "|" + o.level + "|" + o.screenshot + "|" + o.record + "|" + o.replay + "|" + o.prefs +
                    "|" + o.dataDir + std::to_string(o.headless + 2 * o.stats + 4 * o.check + 8 * o.mobile + 16 * o.version);
    for (const CommandLine::Summon& s : o.summons) d += "|" + s.monster + "@" + std::to_string(s.seconds);
    return d;
}

std::optional<int> Parse(const std::vector<std::string>& words, CommandLine& options) {
    std::vector<std::string> copies = words; // CLI11 may not write, but argv is char**
    std::vector<char*> argv;
    for (std::string& w : copies) argv.push_back(w.data());
    argv.push_back(nullptr);
    return options.Parse(static_cast<int>(words.size()), argv.data());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    // --help and errors print; the fuzzer's output stays readable.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return -1;
    const std::vector<std::string> words = Words(std::string_view(reinterpret_cast<const char*>(data), size));
    CommandLine first;
    const std::optional<int> stop = Parse(words, first);
    CommandLine second;
    if (Parse(words, second) != stop) Fail("two parses of one command line disagree");
    if (stop) return 0;
    if (first.scene != "menu" && first.scene != "run") Fail("scene \"" + first.scene + "\" was let through");
    for (const CommandLine::Summon& summon : first.summons) {
        if (summon.monster.empty() || !std::isfinite(summon.seconds) || summon.seconds < 0.0) Fail("a bad summon was let through");
    }
    if (Describe(first) != Describe(second)) Fail("two parses of one command line give different options");
    return 0;
}
