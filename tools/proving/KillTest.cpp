// The store's kill test. A child process plays the menu's shop, the ends of
// runs and the settings through the game's own code, as fast as it can, and
// reports on a pipe each value it has flushed. The parent kills it with
// SIGKILL at a random moment, then checks that the store passes SQLite's
// integrity check, still holds every value flushed before the kill, and that
// the next start of the game reads exactly those values.
//
//   qm_killtest [--kills N] [--seed S] [--dir DIR] [--max-delay-ms M]
#include "tools/proving/HeadlessGame.h"

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/ui/Slider.h"
#include "progress/Data.h"
#include "progress/Economy.h"
#include "progress/GameData.h"
#include "shell/Settings.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace quillmere;
using platform::PrefsStore;

namespace {

const char* const kIntKeys[] = {Data::kPlayerDeathsKey, Data::kPlayerEscapesKey, Data::kTotalGainedInsaneKey,
                                Data::kTotalDrakCoffeKey, Data::kTotalLootedCabinetsKey};
const char* const kFloatKeys[] = {Data::kGlobalVolumeKey, Data::kAmbientVolumeKey, Data::kSfxVolumeKey};

using State = std::map<std::string, std::string>;

/// The values the game keeps, as text ("" for an absent key).
State ReadState(const PrefsStore& store) {
    State state;
    auto has = [&store](const char* key) { return store.HasKey(key); };
    state[Data::kGameDataKey] = store.GetString(Data::kGameDataKey);
    for (const char* key : kIntKeys) state[key] = has(key) ? std::to_string(store.GetInt(key)) : "";
    for (const char* key : kFloatKeys) {
        char text[32] = "";
        if (has(key)) std::snprintf(text, sizeof text, "%.9g", static_cast<double>(store.GetFloat(key)));
        state[key] = text;
    }
    return state;
}

std::string Encode(const State& state) {
    std::string line;
    for (const auto& [key, value] : state) line += "\t" + key + "=" + value;
    return line;
}

State Decode(const std::string& text) {
    State state;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, '\t');) {
        const std::size_t eq = field.find('=');
        if (eq != std::string::npos) state[field.substr(0, eq)] = field.substr(eq + 1);
    }
    return state;
}

void Say(const std::string& line) {
    const std::string out = line + "\n";
    // One write per line: the parent sees whole lines up to the kill.
    if (::write(STDOUT_FILENO, out.data(), out.size()) < 0) std::_Exit(3);
}

// The child --------------------------------------------------------------------

/// The operations, each through the code the game runs for it; the keys each
/// may change are named in its "begin" line.
int Child(const std::string& store, std::uint32_t seed) {
    platform::Log::SetQuiet(true);
    // The game's own lock: a killed game's must not keep the next one out.
    std::unique_ptr<proving::HeadlessGame> started;
    try {
        started = std::make_unique<proving::HeadlessGame>(seed, store, "");
    } catch (const std::exception& error) {
        Say(std::string("error ") + error.what());
        return 2;
    }
    proving::HeadlessGame& game = *started;
    for (int i = 0; i < 3; ++i) game.Frame();
    Economy* economy = Economy::Instance();
    Settings* settings = Settings::Instance();
    if (!economy || !settings) {
        Say("error the menu has no shop or settings");
        return 2;
    }
    Say("ack 0" + Encode(ReadState(PrefsStore::Instance())));
    std::mt19937 random(seed);
    for (std::uint64_t n = 1;; ++n) {
        switch (random() % 3) {
        case 0: { // a purchase: the salt and the goods in one flush
            Say("begin " + std::to_string(n) + " purchase GameData");
            economy->AddSalt(static_cast<int>(random() % 60));
            const unsigned what = random() % 3;
            if (what == 0) economy->BuyRandomPerk();
            if (what == 1) economy->BuyRandomDoc();
            if (what == 2) economy->BuyAdditionalPerkSlot();
            break;
        }
        case 1: { // the end of a run: the counters, then the credited salt saved
            Say("begin " + std::to_string(n) + " endOfRun GameData playerDeaths playerEscapes totalGainedInsane "
                                                "totalDrakCoffe totalLootedCabinets");
            const int gained = static_cast<int>(random() % 1000), coffee = static_cast<int>(random() % 2000);
            const int looted = static_cast<int>(random() % 20);
            Data::AddToIntPrefs(random() % 2 ? Data::kPlayerDeathsKey : Data::kPlayerEscapesKey, 1);
            Data::AddToIntPrefs(Data::kTotalGainedInsaneKey, gained);
            Data::AddToIntPrefs(Data::kTotalDrakCoffeKey, coffee);
            Data::AddToIntPrefs(Data::kTotalLootedCabinetsKey, looted);
            economy->AddSalt(Economy::CalculateOnStats(gained, coffee, looted));
            Data::Save();
            PrefsStore::Instance().Flush();
            break;
        }
        default: { // a settings change: the sliders' own handlers, then the save
            Say("begin " + std::to_string(n) + " settings globalVolume ambientVolume sfxVolume");
            const float level = static_cast<float>(random() % 101) / 100.0f;
            platform::Slider* sliders[] = {settings->globalVolumeSlider.get(), settings->ambientVolumeSlider.get(),
                                           settings->sfxVolumeSlider.get()};
            if (platform::Slider* slider = sliders[random() % 3]) slider->SetValue(level);
            PrefsStore::Instance().Flush();
            break;
        }
        }
        Say("ack " + std::to_string(n) + Encode(ReadState(PrefsStore::Instance())));
    }
}

// The parent -------------------------------------------------------------------

struct Report {
    std::string lines;
    bool ready = false;
};

/// SQLite's own verdict on the file, before the game touches it.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        verdict = "cannot run";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
            verdict.clear();
            while (sqlite3_step(statement) == SQLITE_ROW) verdict += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return verdict;
}

/// Whether a value after the kill is one the interrupted operation could have
/// written over the last flushed one.
bool Progressed(const std::string& key, const std::string& flushed, const std::string& now) {
    if (now == flushed) return true;
    for (const char* counter : kIntKeys) {
        if (key == counter) return !now.empty() && std::atoll(now.c_str()) >= (flushed.empty() ? 0 : std::atoll(flushed.c_str()));
    }
    if (key == Data::kGameDataKey) {
        GameData record;
        return platform::JsonRecord::FromJson(now, record) && record.shadowSalt >= 0;
    }
    return !now.empty();
}

struct Parsed {
    State flushed;          ///< the last "ack"
    std::set<std::string> pending; ///< keys of an operation begun after it
    std::optional<State> loaded; ///< what the child read at its start ("ack 0")
    std::string error;
};

Parsed Parse(const std::string& lines) {
    Parsed parsed;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("ack ", 0) == 0) {
            const std::size_t tab = line.find('\t');
            State state = Decode(tab == std::string::npos ? "" : line.substr(tab));
            if (line.rfind("ack 0\t", 0) == 0) parsed.loaded = state;
            parsed.flushed = std::move(state);
            parsed.pending.clear();
        } else if (line.rfind("begin ", 0) == 0) {
            std::istringstream words(line);
            std::string word;
            words >> word >> word >> word; // begin N kind
            while (words >> word) parsed.pending.insert(word);
        } else if (line.rfind("error", 0) == 0) {
            parsed.error = line;
        }
    }
    return parsed;
}

int Parent(int kills, std::uint32_t seed, const fs::path& dir, int maxDelayMs, const std::string& self) {
    fs::create_directories(dir);
    const std::string store = (dir / "prefs.sqlite").string();
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store + suffix);
    std::mt19937 random(seed);
    std::optional<State> verified; // what the file held after the last kill
    int lost = 0, integrityFailures = 0, readBack = 0, operations = 0, interrupted = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) return 2;
        const std::string childSeed = std::to_string(seed + static_cast<std::uint32_t>(kill));
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeEnds[1], STDOUT_FILENO);
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
            ::execl(self.c_str(), self.c_str(), "--child", store.c_str(), childSeed.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(pipeEnds[1]);
        std::string lines;
        char buffer[65536];
        // Wait for the child's first report, then let it work a random while.
        while (lines.find("ack 0") == std::string::npos) {
            const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
            if (n <= 0) break;
            lines.append(buffer, static_cast<std::size_t>(n));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (static_cast<unsigned>(maxDelayMs) * 1000u + 1u)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) lines.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeEnds[0]);

        const Parsed parsed = Parse(lines);
        if (!parsed.error.empty() || !parsed.loaded) {
            std::fprintf(stderr, "kill %d: the child did not start: %s\n", kill, parsed.error.c_str());
            return 2;
        }
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::fprintf(stderr, "kill %d: the child ended before the kill (status %d)\n", kill, status);
            return 2;
        }
        operations += static_cast<int>(std::count(lines.begin(), lines.end(), '\n')) / 2;
        if (!parsed.pending.empty()) ++interrupted;
        // The game's next start must read what the last kill left.
        if (verified && *parsed.loaded != *verified) {
            ++readBack;
            std::fprintf(stderr, "kill %d: the game read\n  %s\nbut the store held\n  %s\n", kill,
                         Encode(*parsed.loaded).c_str(), Encode(*verified).c_str());
        }
        const std::string verdict = IntegrityCheck(store);
        if (verdict != "ok") {
            ++integrityFailures;
            std::fprintf(stderr, "kill %d: integrity check: %s\n", kill, verdict.c_str());
        }
        State now;
        {
            platform::Log::SetQuiet(true);
            std::unique_ptr<PrefsStore> opened = PrefsStore::Open(store);
            now = ReadState(*opened);
        }
        for (const auto& [key, value] : parsed.flushed) {
            const bool ok = parsed.pending.count(key) ? Progressed(key, value, now[key]) : now[key] == value;
            if (!ok) {
                ++lost;
                std::fprintf(stderr, "kill %d: %s was flushed as \"%s\", the store holds \"%s\"%s\n", kill, key.c_str(),
                             value.c_str(), now[key].c_str(), parsed.pending.count(key) ? " (being written)" : "");
            }
        }
        verified = now;
        if (kill % 50 == 0) std::fprintf(stderr, "%d kills...\n", kill);
    }
    std::printf("kills: %d, operations flushed before them: %d, kills inside an operation: %d\n", kills, operations, interrupted);
    std::printf("flushed values lost: %d, integrity failures: %d, wrong values read at the next start: %d\n", lost,
                integrityFailures, readBack);
    return lost == 0 && integrityFailures == 0 && readBack == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0)
        return Child(argv[2], static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)));
    int kills = 30, maxDelayMs = 300;
    std::uint32_t seed = 1;
    fs::path dir = fs::temp_directory_path() / ("qm-killtest-" + std::to_string(::getpid()));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--kills") kills = std::atoi(argv[i + 1]);
        else if (flag == "--seed") seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (flag == "--dir") dir = argv[i + 1];
        else if (flag == "--max-delay-ms") maxDelayMs = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "usage: qm_killtest [--kills N] [--seed S] [--dir DIR] [--max-delay-ms M]\n");
            return 2;
        }
    }
    return Parent(kills, seed, dir, maxDelayMs, fs::read_symlink("/proc/self/exe").string());
}
