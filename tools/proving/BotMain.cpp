// quillmere_bot: plays whole sessions of runs headless and reports what it
// saw. Each session starts from an empty store and is recorded; a broken
// invariant prints the command that replays the session with the game.
//
//   quillmere_bot [--runs N] [--sessions K] [--seed S] [--max-run-seconds T] [--dir DIR] [--keep 1] [--pay 1]
//
// --keep 1 keeps every session's recording, not only those of failed ones.
// --pay 1 lists what every finished run paid (the shop's prices are set
// against these figures).
#include "tools/proving/Bot.h"

#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using quillmere::proving::Bot;

namespace {

// The sum uses the session's own report type, so PrintPay serves one session and the whole batch
// alike. Memory samples, object counts and the failure text belong to one session; Add leaves them
// out and they stay empty here.
struct Totals {
    Bot::Report sum;
    int failures = 0;
};

// Adds field by field, so a counter added to Report stays at zero in the closing summary until it
// gets a line here. The maps merge by key, and a key seen for the first time starts from 0: deaths
// of 2 and 3 under one cause in two sessions become 5.
void Add(Totals& totals, const Bot::Report& r) {
    Bot::Report& s = totals.sum;
    s.runs += r.runs;
    s.deaths += r.deaths;
    s.escapes += r.escapes;
    s.leftByMenu += r.leftByMenu;
    s.restarts += r.restarts;
    for (const auto& [k, v] : r.deathsByCause) s.deathsByCause[k] += v;
    for (const auto& [k, v] : r.runsByChoice) s.runsByChoice[k] += v;
    s.roomsVisited += r.roomsVisited;
    s.interactions += r.interactions;
    s.mirrors += r.mirrors;
    s.pauses += r.pauses;
    s.inventories += r.inventories;
    s.purchases += r.purchases;
    s.saltEarned += r.saltEarned;
    s.saltSpent += r.saltSpent;
    s.pays.insert(s.pays.end(), r.pays.begin(), r.pays.end());
    s.frames += r.frames;
}

void PrintMemory(const Bot::Report& r) {
    // Index 1 is read below, and a range after the first visit needs at least two more samples.
    // menuObjects is read on the strength of this same test, so Bot must fill both lists together.
    if (r.menuRssKb.size() < 3) return;
    // The first visits warm caches (textures, fonts, templates); from the
    // second on, a round trip must not cost memory.
    long lowest = r.menuRssKb[1], highest = r.menuRssKb[1];
    for (std::size_t i = 1; i < r.menuRssKb.size(); ++i) {
        lowest = std::min(lowest, r.menuRssKb[i]);
        highest = std::max(highest, r.menuRssKb[i]);
    }
    std::printf("memory at the menu over %zu visits: first %ld kB, second %ld kB, last %ld kB, range after the first %ld..%ld kB\n",
                r.menuRssKb.size(), r.menuRssKb.front(), r.menuRssKb[1], r.menuRssKb.back(), lowest, highest);
    std::printf("memory at every tenth visit (kB):");
    // Takes indexes 0, 10, 20 and so on: 25 visits print the first, eleventh and twenty-first. A
    // slow climb shows here that the lowest and highest figures alone would not tell from one
    // spike.
    for (std::size_t i = 0; i < r.menuRssKb.size(); i += 10) std::printf(" %ld", r.menuRssKb[i]);
    std::printf("\n");
    std::printf("objects at the menu: first %zu, second %zu, last %zu\n", r.menuObjects.front(), r.menuObjects[1],
                r.menuObjects.back());
}

/// What runs paid, by outcome: the figures the shop's prices answer to.
void PrintPay(const Bot::Report& r, bool everyRun) {
    if (everyRun) {
        for (const Bot::RunPay& p : r.pays) {
            std::printf("run %-18s %-7s %5.1f min, insanity %4d, coffee %4d ml, looted %2d: %d salt\n", p.choice.c_str(),
                        p.escaped ? "escape" : "death", p.seconds / 60.0, p.insanityGained, p.coffee, p.looted, p.salt);
        }
    }
    // One pass for escapes, then one for deaths, so that the two averages never mix.
    for (const bool escaped : {true, false}) {
        int n = 0, salt = 0, looted = 0;
        double seconds = 0.0;
        for (const Bot::RunPay& p : r.pays) {
            if (p.escaped != escaped) continue;
            ++n;
            salt += p.salt;
            looted += p.looted;
            seconds += p.seconds;
        }
        // An outcome that no run had is left out, which also keeps the averages below from
        // dividing by zero.
        if (n == 0) continue;
        // The casts keep the fractions: three deaths paying 4, 5 and 7 salt average 16 / 3 = 5.33,
        // where integer division would give 5.
        std::printf("%s: %d runs, on average %.1f min, %.1f looted, %.2f salt\n", escaped ? "escapes" : "deaths", n,
                    seconds / 60.0 / n, static_cast<double>(looted) / n, static_cast<double>(salt) / n);
    }
}

} // namespace

// Exits with 0 when every session kept its invariants, 1 when at least one broke and 2 for an
// unknown option, so a script can go by the status alone.
int main(int argc, char** argv) {
    int sessions = 1;
    Bot::Options options;
    fs::path dir = fs::temp_directory_path() / "quillmere-bot";
    bool keep = false;
    bool pay = false;
    // Options are read in pairs of flag and value, which is why the switches take a number too. A
    // last argument without a partner ends the loop unread.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const char* value = argv[i + 1];
        if (flag == "--runs") options.runs = std::atoi(value);
        else if (flag == "--sessions") sessions = std::atoi(value);
        else if (flag == "--seed") options.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        else if (flag == "--max-run-seconds") options.maxRunSeconds = std::atof(value);
        else if (flag == "--dir") dir = value;
        else if (flag == "--keep") keep = std::atoi(value) != 0;
        else if (flag == "--pay") pay = std::atoi(value) != 0;
        else {
            std::fprintf(stderr, "usage: quillmere_bot [--runs N] [--sessions K] [--seed S] [--max-run-seconds T] [--dir DIR] [--keep 1] [--pay 1]\n");
            return 2;
        }
    }
    quillmere::platform::Log::SetQuiet(true);
    fs::create_directories(dir);
    Totals totals;
    const std::uint32_t firstSeed = options.seed;
    for (int session = 0; session < sessions; ++session) {
        Bot::Options o = options;
        // Seeds run on from the first: --seed 5 with three sessions gives 5, 6 and 7. The seed
        // also names the session's files. Starting again with --seed 7 alone is not the third
        // session, because firstChoice would then be 0 instead of 2; the recording is what repeats
        // it.
        o.seed = firstSeed + static_cast<std::uint32_t>(session);
        o.firstChoice = session;
        const fs::path prefs = dir / ("session-" + std::to_string(o.seed) + ".sqlite");
        // The write-ahead log and shared memory files go with the database, since SQLite could
        // otherwise apply an old log to the new file. Removing a file that does not exist is no
        // error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(prefs.string() + suffix);
        o.prefs = prefs.string();
        o.recording = (dir / ("session-" + std::to_string(o.seed) + ".replay")).string();
        Bot::Report report;
        bool ok = false;
        std::string digest;
        {
            // The report and digest are copied out while the bot lives. Its end at the closing
            // brace destroys the game, which flushes the recording and the store and gives up the
            // lock, before the recording may be deleted below.
            Bot bot(o);
            ok = bot.Play();
            report = bot.report();
            digest = bot.Digest();
        }
        Add(totals, report);
        std::printf("session %u: %d runs, %llu frames, state digest %s%s\n", o.seed, report.runs,
                    static_cast<unsigned long long>(report.frames), digest.c_str(), ok ? "" : ", FAILED");
        PrintMemory(report);
        if (pay) PrintPay(report, true);
        if (!ok) {
            ++totals.failures;
            // The replay needs the same seed, the frame count at which the session stopped and a
            // new store, because the session itself began with an empty one.
            std::printf("  invariant broken: %s\n  replay: quillmere --headless --seed %u --frames %llu --prefs NEW.sqlite --replay %s\n",
                        report.failure.c_str(), o.seed, static_cast<unsigned long long>(report.frames), o.recording.c_str());
        } else if (!keep) {
            fs::remove(o.recording); // a clean session's recording is not kept
        }
        // Output to a pipe or file is buffered in blocks; flushing shows each session as it ends
        // and keeps its lines if a later one crashes.
        std::fflush(stdout);
    }
    const Bot::Report& s = totals.sum;
    std::printf("\nruns %d (deaths %d, escapes %d, left by the pause view %d, restarted by Amnesia %d), frames %llu\n", s.runs,
                s.deaths, s.escapes, s.leftByMenu, s.restarts, static_cast<unsigned long long>(s.frames));
    std::printf("deaths by cause:");
    for (const auto& [cause, n] : s.deathsByCause) std::printf(" %s %d", cause.c_str(), n);
    std::printf("\nruns by choice:");
    // Prints the key from its eighth character on, so every choice name must have at least seven.
    for (const auto& [choice, n] : s.runsByChoice) std::printf(" %s %d", choice.c_str() + 7, n);
    std::printf("\nrooms visited %ld, interactions %ld, mirrors %ld, pauses %ld, inventories %ld\n", s.roomsVisited,
                s.interactions, s.mirrors, s.pauses, s.inventories);
    std::printf("salt earned %d, spent %d in %ld purchases\n", s.saltEarned, s.saltSpent, s.purchases);
    PrintPay(s, false);
    std::printf("sessions with a broken invariant: %d\n", totals.failures);
    return totals.failures == 0 ? 0 : 1;
}
