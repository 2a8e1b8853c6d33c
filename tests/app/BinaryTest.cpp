// Runs the real game binary as a player or CI would: headless runs, replays,
// the content check and bad flags.
#include "platform/InstanceLock.h"
#include "platform/PrefsStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string output;
};

/// Runs the game with arguments (already quoted), capturing stdout and stderr.
Outcome RunGame(const std::string& arguments) {
    std::string command = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null '") +
                          QUILLMERE_BINARY + "' " + arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) outcome.output.append(buffer.data(), n);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

std::string Digest(const std::string& output) {
    const std::string marker = "state digest ";
    std::size_t at = output.rfind(marker);
    return at == std::string::npos ? "" : output.substr(at + marker.size(), 16);
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BinaryTest : public ::testing::Test {
protected:
    BinaryTest() : dir_(fs::temp_directory_path() / ("qm-binary-" + std::string(
                            ::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~BinaryTest() override { fs::remove_all(dir_); }
    std::string Prefs() const { return "--prefs '" + (dir_ / "prefs.sqlite").string() + "'"; }
    /// Stores a save record with salt, perks, a document and an achievement
    /// in the store at path, flushed, and answers its text.
    static std::string StoreOwnedProgress(const std::string& path) {
        const std::string owned =
            R"({"shadowSalt":500,"ownedPerks":[2,5],"ownedDocs":[1],"additionalPerkSlot":true,"ownedAchivments":[0]})";
        auto store = quillmere::platform::PrefsStore::Open(path);
        store->SetString("GameData", owned);
        EXPECT_TRUE(store->Flush());
        return owned;
    }
    fs::path dir_;
};

TEST_F(BinaryTest, HeadlessRunEndsCleanly) {
    Outcome run = RunGame("--headless --frames 120 --seed 1 " + Prefs());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Frames: 120"), std::string::npos) << run.output;
}

TEST_F(BinaryTest, ShippedContentPassesTheCheck) {
    Outcome check = RunGame("--check");
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("0 problems"), std::string::npos) << check.output;
}

TEST_F(BinaryTest, BadContentIsReportedWithFileAndField) {
    fs::path data = dir_ / "data";
    fs::create_directories(data / "templates");
    std::ofstream(data / "templates" / "broken.json") << R"({"root": {"name": "X", "components": [{"type": "Nope"}]}})";
    Outcome check = RunGame("--check --data '" + data.string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("templates/broken.json: object 'X', component 'Nope'"), std::string::npos) << check.output;
}

TEST_F(BinaryTest, CheckingAFolderWithoutContentFails) {
    fs::create_directories(dir_ / "empty");
    Outcome check = RunGame("--check --data '" + (dir_ / "empty").string() + "'");
    EXPECT_EQ(check.status, 1) << check.output;
    EXPECT_NE(check.output.find("no content here"), std::string::npos) << check.output;
}

TEST_F(BinaryTest, ACopyOfTheContentElsewhereFindsItsAssets) {
    fs::create_directories(dir_ / "copy");
    fs::copy(QUILLMERE_SOURCE_DIR "/data", dir_ / "copy" / "data", fs::copy_options::recursive);
    Outcome check = RunGame("--check --data '" + (dir_ / "copy" / "data").string() + "/'");
    EXPECT_EQ(check.status, 0) << check.output;
    // Assets beside a copy win; --assets names them wherever they are.
    fs::create_directories(dir_ / "copy" / "assets");
    EXPECT_EQ(RunGame("--check --data '" + (dir_ / "copy" / "data").string() + "'").status, 1);
    Outcome named = RunGame("--check --data '" + (dir_ / "copy" / "data").string() + "' --assets '" QUILLMERE_SOURCE_DIR
                            "/assets'");
    EXPECT_EQ(named.status, 0) << named.output;
}

TEST_F(BinaryTest, ReplayWithTheSameSeedReproducesTheRun) {
    fs::path replay = dir_ / "walk.txt";
    std::ofstream(replay) << "# walk right, then up\n10 Keyboard/d 1\n70 Keyboard/d 0\n75 Keyboard/w 1\n130 Keyboard/w 0\n";
    fs::path recorded = dir_ / "recorded.txt";
    std::string args = "--headless --frames 200 --seed 7 --scene run " + Prefs() + " --replay '" + replay.string() + "'";
    Outcome first = RunGame(args + " --record '" + recorded.string() + "'");
    Outcome second = RunGame(args);
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_FALSE(Digest(first.output).empty()) << first.output;
    EXPECT_EQ(Digest(first.output), Digest(second.output));
    // What was recorded replays to the same end as well.
    Outcome third = RunGame("--headless --frames 200 --seed 7 --scene run " + Prefs() + " --replay '" + recorded.string() + "'");
    EXPECT_EQ(Digest(third.output), Digest(first.output));
    // And the input mattered: standing still ends elsewhere.
    Outcome still = RunGame("--headless --frames 200 --seed 7 --scene run " + Prefs());
    EXPECT_NE(Digest(still.output), Digest(first.output));
}

// A bug report from a player: a run in a window, recorded without a seed,
// replayed headless to the same end.
TEST_F(BinaryTest, AWindowedRecordingReplaysExactlyHeadless) {
    fs::path walk = dir_ / "walk.txt";
    std::ofstream(walk) << "3 Keyboard/d 1\n12 Keyboard/d 0\n";
    fs::path recorded = dir_ / "window.rec";
    Outcome windowed = RunGame("--frames 20 --scene run " + Prefs() + " --replay '" + walk.string() + "' --record '" +
                               recorded.string() + "'");
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    fs::remove(dir_ / "prefs.sqlite"); // the recorded run started from no saves too
    Outcome replayed = RunGame("--headless --frames 20 --scene run " + Prefs() + " --replay '" + recorded.string() + "'");
    ASSERT_EQ(replayed.status, 0) << replayed.output;
    EXPECT_FALSE(Digest(windowed.output).empty()) << windowed.output;
    EXPECT_EQ(Digest(replayed.output), Digest(windowed.output));
}

// A player's first evening: the intro, the menu, a house picked with the
// mouse, and the run scene with that house.
TEST_F(BinaryTest, TheMenuLeadsIntoTheChosenHouse) {
    fs::path clicks = dir_ / "clicks.txt";
    std::ofstream(clicks) << "# after the intro: Houses, the cottage, Enter the house\n"
                             "500 Mouse/position 640,225\n505 Mouse/leftButton 1\n507 Mouse/leftButton 0\n"
                             "520 Mouse/position 260,338\n525 Mouse/leftButton 1\n527 Mouse/leftButton 0\n"
                             "540 Mouse/position 900,622\n545 Mouse/leftButton 1\n547 Mouse/leftButton 0\n";
    Outcome run = RunGame("--headless --frames 720 --seed 1 " + Prefs() + " --replay '" + clicks.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Loaded the run scene"), std::string::npos) << run.output;
}

// A run begun straight from the command line saves like one begun from the
// menu: the light goes off in the unlit cellar, the darkness (and whatever
// monster comes meanwhile) wins, and
// "Amnesia" saves and starts over without a missing manager.
TEST_F(BinaryTest, ARunStartedWithoutTheMenuStillSavesAtItsEnd) {
    fs::path replay = dir_ / "dark.txt";
    std::ofstream(replay) << "5 Mouse/position 1130,660\n10 Mouse/leftButton 1\n12 Mouse/leftButton 0\n"
                             "20 Keyboard/d 1\n200 Keyboard/d 0\n"
                             "7990 Mouse/position 810,580\n8000 Mouse/leftButton 1\n8003 Mouse/leftButton 0\n";
    Outcome run = RunGame("--headless --scene run --level cellar --frames 8100 --seed 5 " + Prefs() + " --replay '" +
                          replay.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("End of run: You died to: "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    const std::size_t loads = [&] {
        std::size_t n = 0;
        for (std::size_t at = run.output.find("Loaded the run scene"); at != std::string::npos;
             at = run.output.find("Loaded the run scene", at + 1)) {
            ++n;
        }
        return n;
    }();
    EXPECT_EQ(loads, 2u) << "Amnesia starts the house over";
}

// A run started from the command line keeps the perks, documents and salt
// owned before: its save (here the one made on quitting) writes them back.
TEST_F(BinaryTest, ARunStartedWithoutTheMenuKeepsWhatWasOwned) {
    const std::string path = (dir_ / "prefs.sqlite").string();
    const std::string owned = StoreOwnedProgress(path);
    Outcome run = RunGame("--headless --scene run --level cellar --frames 30 --seed 1 " + Prefs());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(quillmere::platform::PrefsStore::Open(path)->GetString("GameData"), owned) << run.output;
}

// Broken progress-manager content refuses only that manager: the run goes
// on and says what is wrong, as the menu does.
TEST_F(BinaryTest, BrokenProgressContentDoesNotStopARunStartedWithoutTheMenu) {
    const fs::path data = dir_ / "data";
    fs::copy(QUILLMERE_SOURCE_DIR "/data", data, fs::copy_options::recursive);
    fs::create_directory_symlink(QUILLMERE_SOURCE_DIR "/assets", dir_ / "assets");
    std::ofstream(data / "templates" / "progress" / "Economy.json")
        << R"({"format": 1, "root": {"name": "Economy", "components": [{"type": "Economy", "perkCost": "lots"}]}})";
    Outcome run = RunGame("--headless --scene run --level cellar --frames 30 --seed 1 " + Prefs() + " --data '" +
                          data.string() + "'");
    EXPECT_EQ(run.status, 1) << "broken content is no success, even when the run goes on\n" << run.output;
    EXPECT_NE(run.output.find("Frames: 30"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Economy.json"), std::string::npos) << run.output;
}

// A run whose scene cannot be read is not left empty: it says what is wrong
// (on screen too, with a way back to the menu) and the game fails.
TEST_F(BinaryTest, ARunWhoseSceneCannotBeReadSaysSoAndFails) {
    const fs::path data = dir_ / "data";
    fs::copy(QUILLMERE_SOURCE_DIR "/data", data, fs::copy_options::recursive);
    fs::create_directory_symlink(QUILLMERE_SOURCE_DIR "/assets", dir_ / "assets");
    const fs::path player = data / "templates" / "player" / "Player.json";
    std::string text = ReadFile(player);
    const std::string good = "\"interactionDistance\": 2.4";
    ASSERT_NE(text.find(good), std::string::npos);
    text.replace(text.find(good), good.size(), "\"interactionDistance\": \"far\"");
    std::ofstream(player) << text;
    const fs::path picture = dir_ / "shot.png";
    Outcome run = RunGame("--headless --scene run --level cellar --frames 30 --seed 1 " + Prefs() + " --data '" +
                          data.string() + "' --screenshot '" + picture.string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("The scene 'run' could not be built: scenes/run.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("field 'interactionDistance'"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Frames: 30"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::exists(picture)) << run.output;
}

// Another process holds the preferences file's write lock when the game
// quits: the last flush fails, is told, and the game still ends cleanly.
TEST_F(BinaryTest, AFailedLastFlushIsReportedAndTheGameEndsCleanly) {
    const std::string path = (dir_ / "prefs.sqlite").string();
    {
        auto store = quillmere::platform::PrefsStore::Open(path);
        store->SetInt("playerDeaths", 1);
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Outcome run = RunGame("--headless --frames 5 --seed 1 " + Prefs());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Cannot write preferences file"), std::string::npos) << run.output;
}

/// Starts the game in the background (its output into a file); returns its pid.
pid_t SpawnGame(const std::vector<std::string>& arguments, const fs::path& output) {
    std::vector<std::string> all{QUILLMERE_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    pid_t pid = -1;
    if (posix_spawn(&pid, QUILLMERE_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/// Some process holds the flock on the file (read from /proc/locks, so the
/// test never takes the lock itself and races the game for it).
bool SomeoneLocks(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(info.st_ino) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
    }
    return false;
}

// A second game on the same preferences file as a running one says so and
// does not start, and the running game's save is still its own when it quits.
TEST_F(BinaryTest, ASecondGameOnTheSamePreferencesRefusesToStart) {
    const std::string path = (dir_ / "prefs.sqlite").string();
    const std::string owned = StoreOwnedProgress(path);
    const pid_t first = SpawnGame({"--headless", "--scene", "run", "--level", "cellar", "--seed", "1", "--frames",
                                   "100000000", "--prefs", path},
                                  dir_ / "first.txt");
    ASSERT_GT(first, 0);
    // Playing: its first frame is behind it.
    const auto playing = [&] { return ReadFile(dir_ / "first.txt").find("First frame after") != std::string::npos; };
    for (int wait = 0; wait < 600 && !playing(); ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ASSERT_TRUE(playing()) << ReadFile(dir_ / "first.txt");
    EXPECT_TRUE(SomeoneLocks(path + ".lock"));

    Outcome second = RunGame("--headless --scene run --level cellar --frames 5 --seed 1 " + Prefs());
    int firstStatus = 0;
    EXPECT_EQ(waitpid(first, &firstStatus, WNOHANG), 0) << "the first game still runs";
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;

    kill(first, SIGTERM); // quitting saves
    ASSERT_EQ(waitpid(first, &firstStatus, 0), first);
    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0) << ReadFile(dir_ / "first.txt");
    auto store = quillmere::platform::PrefsStore::Open(path);
    EXPECT_EQ(store->GetString("GameData"), owned);
    EXPECT_FALSE(store->HasKey("GameData.unreadable"));
    Outcome alone = RunGame("--headless --frames 5 --seed 1 " + Prefs());
    EXPECT_EQ(alone.status, 0) << alone.output;
}

TEST_F(BinaryTest, UnknownFlagAndMalformedReplayAreRefused) {
    EXPECT_NE(RunGame("--no-such-flag").status, 0);
    fs::path replay = dir_ / "bad.txt";
    std::ofstream(replay) << "12 Keyboard/w\n";
    Outcome run = RunGame("--headless --frames 5 " + Prefs() + " --replay '" + replay.string() + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("bad.txt"), std::string::npos) << run.output;
}

TEST_F(BinaryTest, ScreenshotWritesAPicture) {
    fs::path picture = dir_ / "shot.png";
    Outcome run = RunGame("--headless --frames 30 --seed 1 " + Prefs() + " --screenshot '" + picture.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(picture)) << run.output;
    EXPECT_GT(fs::file_size(picture), 1000u);
}

} // namespace
