/*
 * Checks a key-value store that answers from memory and writes its changes to an SQLite file on
 * Flush or destruction. Each test works in its own temporary directory and looks at the file
 * through a second store, a raw SQLite connection or a killed child process, so that the first
 * store's memory cannot hide what was saved. Further tests cover several stores sharing one file,
 * and files that are damaged, foreign or out of reach. The log is captured throughout, because
 * some failures are reported there while the store goes on working in memory.
 */
#include "platform/PrefsStore.h"

#include "platform/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace quillmere::platform {
namespace {

namespace fs = std::filesystem;

/// A fresh directory per test, removed afterwards, holding the store file.
class PrefsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // The process id and a random number keep test programs running at the same time out of
        // each other's directories.
        dir_ = fs::temp_directory_path() /
               ("quillmere-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        fs::create_directories(dir_);
        path_ = (dir_ / "prefs.sqlite").string();
        Log::SetQuiet(true);
        Log::StartCapture();
    }

    void TearDown() override {
        Log::StopCapture();
        Log::SetQuiet(false);
        std::error_code ec;
        // The error_code form does not throw, so a failed removal does not fail the test.
        fs::remove_all(dir_, ec);
    }

    /// Files in the directory whose name starts with the store's name + ".corrupt-".
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // rfind at position 0 is a prefix test. SQLite's -wal and -shm side files are left out
            // so that one database set aside counts once.
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    /// Runs SQL on the file through a connection of its own (another program's view).
    void RawSql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        // The message is copied and the connection closed before the result is checked, because a
        // failing ASSERT returns from this helper at once. It does not end the calling test.
        const std::string text = message != nullptr ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(code, SQLITE_OK) << text;
    }

    void WriteFile(const std::string& bytes) const {
        // Truncation replaces the old content, so an empty string leaves a file of zero length.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // The store, its side files and the copies set aside all lie in this directory, so removing it
    // clears everything.
    fs::path dir_;
    std::string path_;
};

TEST_F(PrefsStoreTest, AbsentKeysAndOtherKindsGiveTheDefault) {
    auto store = PrefsStore::Open(path_);
    EXPECT_EQ(store->GetInt("playerDeaths", 0), 0);
    EXPECT_EQ(store->GetFloat("globalVolume", 0.8f), 0.8f);
    EXPECT_EQ(store->GetString("GameData", ""), "");
    EXPECT_FALSE(store->HasKey("globalVolume"));

    store->SetFloat("globalVolume", 0.25f);
    EXPECT_TRUE(store->HasKey("globalVolume"));
    EXPECT_EQ(store->GetFloat("globalVolume", 0.8f), 0.25f);
    // Kinds are not converted: the key holds the float 0.25, so an integer read gives the default
    // 7, not 0.
    EXPECT_EQ(store->GetInt("globalVolume", 7), 7);
    EXPECT_EQ(store->GetString("globalVolume", "none"), "none");

    // Setting another kind replaces the key's kind.
    store->SetInt("globalVolume", 3);
    EXPECT_EQ(store->GetInt("globalVolume", 7), 3);
    EXPECT_EQ(store->GetFloat("globalVolume", 0.8f), 0.8f);
}

TEST_F(PrefsStoreTest, FlushedValuesSurviveReopeningAndUnflushedOnesStayInMemory) {
    // The quote would end an SQL string if the key were pasted into a statement, so this key has
    // to come back exactly.
    const std::string awkwardKey = "key'; DROP TABLE prefs; --";
    // The explicit length keeps the zero byte in the middle: 17 characters of JSON, a newline, the
    // zero, "tail" and the literal's own terminator make 24. Measured as a C string, the value
    // would stop after the newline.
    const std::string text = std::string("{\"shadowSalt\":12}\n\0tail", 24);
    {
        auto store = PrefsStore::Open(path_);
        store->SetInt("playerDeaths", -2147483647 - 1);
        store->SetFloat("sfxVolume", 1.0f / 3.0f);
        // SQLite stores a bound NaN as NULL, so this key checks that a NaN still comes back as
        // one.
        store->SetFloat("nan", std::nanf(""));
        store->SetString(awkwardKey, text);
        ASSERT_TRUE(store->Flush());

        auto other = PrefsStore::Open(path_);
        store->SetInt("later", 1);
        EXPECT_FALSE(PrefsStore::Open(path_)->HasKey("later")) << "a Set reached the file before Flush";
        EXPECT_EQ(other->GetInt("playerDeaths"), -2147483647 - 1);
        store->DeleteKey("later"); // nothing pending for the destructor
    }
    auto store = PrefsStore::Open(path_);
    EXPECT_EQ(store->GetInt("playerDeaths"), -2147483647 - 1);
    EXPECT_EQ(store->GetFloat("sfxVolume"), 1.0f / 3.0f);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString(awkwardKey), text);
    EXPECT_FALSE(store->HasKey("later"));
}

TEST_F(PrefsStoreTest, DestroyingTheStoreFlushesPendingChanges) {
    // The temporary store is destroyed at the end of this statement, so its changes are in the
    // file before the next line opens it.
    PrefsStore::Open(path_)->SetInt("vsync", 1);
    EXPECT_EQ(PrefsStore::Open(path_)->GetInt("vsync", -1), 1);
}

TEST_F(PrefsStoreTest, AFlushIsOneTransaction) {
    auto store = PrefsStore::Open(path_);
    store->SetInt("old", 1);
    ASSERT_TRUE(store->Flush());

    // Another program's trigger makes the last write of the next flush fail.
    RawSql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("old");
    store->SetInt("zz", 3);
    // RAISE(ABORT) undoes just the statement that failed, so the store itself has to roll back the
    // rest. Neither a and b nor the deletion of old may show in the file.
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(Log::Contains(path_, LogLevel::Error));
    {
        auto view = PrefsStore::Open(path_);
        EXPECT_FALSE(view->HasKey("a"));
        EXPECT_FALSE(view->HasKey("b"));
        EXPECT_EQ(view->GetInt("old"), 1);
    }

    // The changes stay pending and the next flush writes them all.
    RawSql("DROP TRIGGER refuse;");
    // Nothing is set again before this call; it succeeds from the changes kept after the failure,
    // the deletion included.
    ASSERT_TRUE(store->Flush());
    auto view = PrefsStore::Open(path_);
    EXPECT_EQ(view->GetInt("a"), 1);
    EXPECT_EQ(view->GetString("b"), "two");
    EXPECT_EQ(view->GetInt("zz"), 3);
    EXPECT_FALSE(view->HasKey("old"));
}

TEST_F(PrefsStoreTest, AFlushedValueSurvivesKillMinusNine) {
    // The child reports through this pipe once its flush has returned, so the parent does not kill
    // it too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not return into the test framework, which would run the remaining tests
    // twice. It therefore leaves through _exit or waits to be killed.
    if (child == 0) {
        ::close(ready[0]);
        auto store = PrefsStore::Open(path_);
        store->SetInt("playerEscapes", 5);
        store->SetString("GameData", R"({"shadowSalt":40})");
        const bool flushed = store->Flush();
        store->SetInt("unflushed", 1);
        const char status = flushed ? 'y' : 'n';
        if (::write(ready[1], &status, 1) != 1) ::_exit(2);
        for (;;) ::pause(); // killed here, connection open, nothing cleaned up
    }
    ::close(ready[1]);
    // The parent has closed its own write end, so if the child dies early the read returns 0
    // instead of blocking forever.
    char status = 0;
    ASSERT_EQ(::read(ready[0], &status, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int exitStatus = 0;
    // Waiting makes sure the child is gone, and its file locks with it, before the store is opened
    // here.
    ASSERT_EQ(::waitpid(child, &exitStatus, 0), child);
    ASSERT_TRUE(WIFSIGNALED(exitStatus) && WTERMSIG(exitStatus) == SIGKILL);
    ASSERT_EQ(status, 'y');

    auto store = PrefsStore::Open(path_);
    EXPECT_EQ(store->GetInt("playerEscapes"), 5);
    EXPECT_EQ(store->GetString("GameData"), R"({"shadowSalt":40})");
    // SIGKILL runs no destructors, so the value set after the flush is lost.
    EXPECT_FALSE(store->HasKey("unflushed"));
}

TEST_F(PrefsStoreTest, TwoInstancesOnOneFileKeepEachOthersKeys) {
    auto first = PrefsStore::Open(path_);
    auto second = PrefsStore::Open(path_);
    first->SetInt("shared", 1);
    first->SetInt("onlyFirst", 10);
    second->SetInt("onlySecond", 20);
    // Each flush writes its own store's changes and leaves other rows alone; second was opened
    // before onlyFirst existed and must not remove it.
    ASSERT_TRUE(first->Flush());
    ASSERT_TRUE(second->Flush());
    // The second flush picked up what the first wrote.
    EXPECT_EQ(second->GetInt("onlyFirst"), 10);

    second->SetInt("shared", 2); // the later flush of a key wins
    ASSERT_TRUE(second->Flush());
    // first still remembers shared as 1, but that key has not changed since its last flush. The
    // flush must write onlyFirst alone and take over the 2 from the file.
    first->SetInt("onlyFirst", 11);
    ASSERT_TRUE(first->Flush());
    EXPECT_EQ(first->GetInt("shared"), 2);

    second->DeleteKey("onlySecond");
    ASSERT_TRUE(second->Flush());
    // Gives first a change of its own to flush; the same flush must also bring in the deletion
    // made by second.
    first->SetInt("tick", 1);
    ASSERT_TRUE(first->Flush());
    EXPECT_FALSE(first->HasKey("onlySecond"));

    first.reset();
    second.reset();
    auto view = PrefsStore::Open(path_);
    EXPECT_EQ(view->GetInt("shared"), 2);
    EXPECT_EQ(view->GetInt("onlyFirst"), 11);
    EXPECT_FALSE(view->HasKey("onlySecond"));
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesMemoryAndThenTheFile) {
    auto other = PrefsStore::Open(path_);
    other->SetInt("fromOther", 1);
    ASSERT_TRUE(other->Flush());

    auto store = PrefsStore::Open(path_);
    store->SetFloat("globalVolume", 0.1f);
    store->SetInt("playerDeaths", 4);
    ASSERT_TRUE(store->Flush());
    store->SetInt("pending", 1);
    // Clears both what was loaded from the file and what was still pending, but in memory until
    // the next flush.
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("globalVolume"));
    EXPECT_FALSE(store->HasKey("pending"));
    EXPECT_EQ(store->GetFloat("globalVolume", 0.8f), 0.8f);
    EXPECT_TRUE(PrefsStore::Open(path_)->HasKey("playerDeaths")) << "DeleteAll reached the file before Flush";

    ASSERT_TRUE(store->Flush());
    other->SetInt("tick", 1);
    ASSERT_TRUE(other->Flush());
    // The flush after DeleteAll also removes rows written by other stores, and other learns of it
    // through its own flush.
    EXPECT_FALSE(other->HasKey("fromOther"));
    other.reset();
    store.reset();

    sqlite3* db = nullptr;
    // Both stores are closed by now, so this reads the rows actually in the table: just tick,
    // written after the clearing.
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &count, nullptr), SQLITE_OK);
    std::vector<std::string> keys;
    while (sqlite3_step(count) == SQLITE_ROW) {
        // Copied at once, because SQLite's text pointer stops being valid at the next step.
        keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(count, 0)));
    }
    sqlite3_finalize(count);
    sqlite3_close(db);
    EXPECT_EQ(keys, std::vector<std::string>{"tick"});
}

TEST_F(PrefsStoreTest, KeysSetAfterDeleteAllAreWrittenByTheFlush) {
    auto store = PrefsStore::Open(path_);
    store->SetInt("old", 1);
    ASSERT_TRUE(store->Flush());
    // The order has to survive until the flush: clearing the table after writing the new keys
    // would lose "new".
    store->DeleteAll();
    store->SetInt("new", 2);
    ASSERT_TRUE(store->Flush());
    store.reset();
    auto view = PrefsStore::Open(path_);
    EXPECT_FALSE(view->HasKey("old"));
    EXPECT_EQ(view->GetInt("new"), 2);
}

/// One kind of unusable file: `make` writes it at the path and returns its bytes.
struct UnusableFile {
    // Also used as the test's name suffix, so it may hold only letters, digits and underscores,
    // and must differ between cases.
    const char* name;
    std::string (*make)(const std::string& path);
};

std::string GarbageBytes(const std::string& path) {
    std::string bytes;
    // A fixed formula makes the same bytes on every run: i = 0 gives 13 and i = 1 gives 7932 &
    // 0xff = 252. The result does not begin with SQLite's file header.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
    std::ofstream(path, std::ios::binary) << bytes;
    return bytes;
}

// Makes a sound SQLite database whose prefs table has other columns, so the file opens and the
// mismatch lies in the table. It is closed before its bytes are read back.
std::string ForeignTable(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('a', x'00');", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string DamagedPages(const std::string& path) {
    {
        auto store = PrefsStore::Open(path);
        // 400 values of 100 characters take over 40,000 bytes, so the table spreads over many
        // pages.
        for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
        store->Flush();
    }
    // Closing checkpointed everything into the main file; now scribble over
    // its second page, where the table's b-tree lives.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // With pages of 4096 bytes this overwrites bytes 4104 to 4303. The first page keeps its valid
    // header, so the file still looks like a database until its pages are read. Opening with in
    // and out, without trunc, keeps the rest.
    file.seekp(4096 + 8);
    for (int i = 0; i < 200; ++i) file.put(static_cast<char>(0xA5));
    file.close();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class PrefsStoreUnusableFile : public PrefsStoreTest, public testing::WithParamInterface<UnusableFile> {};

TEST_P(PrefsStoreUnusableFile, IsSetAsideLoggedAndReplacedByAnEmptyStore) {
    const std::string original = GetParam().make(path_);
    Log::StartCapture();
    auto store = PrefsStore::Open(path_);
    EXPECT_TRUE(Log::Contains(path_, LogLevel::Error));
    EXPECT_EQ(store->Path(), path_);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("key1"));

    const std::vector<fs::path> aside = SetAsideFiles();
    // Stops the test here if nothing was set aside, since aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    // The comparison covers every byte, so the store may not repair or rewrite the old file before
    // moving it.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), original) << "the old file was altered";

    store->SetInt("fresh", 1);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(PrefsStore::Open(path_)->GetInt("fresh"), 1);
    // Reopening the replacement must not set aside a second file.
    EXPECT_EQ(SetAsideFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsStoreUnusableFile,
                         testing::Values(UnusableFile{"GarbageBytes", GarbageBytes},
                                         UnusableFile{"ForeignTable", ForeignTable},
                                         UnusableFile{"DamagedPages", DamagedPages}),
                         [](const testing::TestParamInfo<UnusableFile>& info) { return info.param.name; });

// A name so long that no ".corrupt-<time>" name fits beside it: the file
// cannot be moved aside (as in a read-only folder, even for root).
TEST_F(PrefsStoreTest, AnUnusableFileThatCannotBeMovedIsLeftAndSaidSo) {
    // 240 characters and the nine of ".corrupt-" make 249, which leaves six for the time under the
    // usual limit of 255 for a file name.
    const std::string path = (dir_ / std::string(240, 'p')).string();
    std::ofstream(path, std::ios::binary) << std::string(4096, 'x');
    auto store = PrefsStore::Open(path);
    EXPECT_TRUE(Log::Contains("cannot be moved aside", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("kept in memory", LogLevel::Error));
    EXPECT_FALSE(Log::Contains("moved it to", LogLevel::Error));
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    // Destroyed before the file is read, so that a write from the destructor would show up as
    // well.
    store.reset();
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(4096, 'x')) << "the file was altered";
}

TEST_F(PrefsStoreTest, AnEmptyFileIsAFreshStore) {
    // SQLite takes a file of zero length as a new database, so it must be neither reported nor set
    // aside.
    WriteFile("");
    auto store = PrefsStore::Open(path_);
    EXPECT_FALSE(Log::Contains(path_, LogLevel::Error));
    EXPECT_TRUE(SetAsideFiles().empty());
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
}

TEST_F(PrefsStoreTest, AnUnreachableFileFallsBackToMemory) {
    auto store = PrefsStore::Open((dir_ / "missing-dir" / "prefs.sqlite").string());
    EXPECT_TRUE(Log::Contains("missing-dir", LogLevel::Error));
    store->SetInt("a", 1);
    // In memory there is no file to write, and Flush still reports success. The missing directory
    // is not created either.
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(dir_ / "missing-dir"));
}

TEST_F(PrefsStoreTest, InstanceFallsBackToMemoryOnceAndCanBeReplaced) {
    // With no instance set, the first Instance call makes a store in memory and logs a warning.
    // Later calls return that same store, which is why the value is found again.
    PrefsStore::SetInstance(nullptr);
    PrefsStore::Instance().SetInt("a", 1);
    EXPECT_EQ(PrefsStore::Instance().GetInt("a"), 1);
    int warnings = 0;
    // Each comparison adds 0 or 1, so this counts the matching lines.
    for (const LogLine& line : Log::Captured()) warnings += line.text.find("in memory") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    PrefsStore::SetInstance(PrefsStore::Open(path_));
    EXPECT_EQ(PrefsStore::Instance().Path(), path_);
    // Values held by the replaced memory store are not carried over to the new one.
    EXPECT_FALSE(PrefsStore::Instance().HasKey("a"));
    PrefsStore::Instance().SetInt("b", 2);
    PrefsStore::SetInstance(nullptr); // flushes the old one as it goes
    EXPECT_EQ(PrefsStore::Open(path_)->GetInt("b"), 2);
}

} // namespace
} // namespace quillmere::platform
