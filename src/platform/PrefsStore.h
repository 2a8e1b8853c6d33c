#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace quillmere::platform {

/// The persistent key-value store of settings, counters and the save record:
/// ints, floats and strings under text keys, in one SQLite file.
///
/// Every key holds one kind of value; a Get of another kind returns its
/// default (GetInt on a float key gives the default, not a conversion). Gets
/// and Sets work on memory only. Flush writes the keys changed since the last
/// flush in one transaction, so a flush is all or nothing, and once Flush has
/// returned true the values survive a crash or a kill of the process. Keys
/// this store did not change are then reloaded from the file, so two running
/// games share the file: each flush writes only its own changes, and for a
/// key both changed the last flush wins.
///
/// Destroying the store (a clean quit) flushes what is pending; a crash loses
/// only what was set after the last flush.
///
/// A file that cannot be used (not a database, damaged, or a foreign table
/// under our name) is logged, renamed aside to "<path>.corrupt-<unix time>"
/// and replaced by an empty store at the same path. A file that cannot be
/// opened at all (no permission, no such directory) is logged and the store
/// keeps its values in memory for the session.
///
/// Main thread only.
class PrefsStore final {
public:
    /// Opens (creating if needed) the store at `path`; never returns null.
    /// ":memory:" gives a store that is never written anywhere.
    static std::unique_ptr<PrefsStore> Open(const std::string& path);

    /// SDL's per-user preference directory for the game + "prefs.sqlite",
    /// or "./prefs.sqlite" when SDL has none.
    static std::string DefaultPath();

    /// The process-wide store. If none was set, opens an in-memory store
    /// (and logs a warning) the first time it is asked for.
    static PrefsStore& Instance();
    /// Replaces the process-wide store (the old one is flushed and closed).
    static void SetInstance(std::unique_ptr<PrefsStore> store);

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    /// True when the key holds a value of any kind.
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    /// Forgets every key at once in memory; the next Flush empties the file
    /// (keys set after this call and before the flush are then written).
    void DeleteAll();

    /// Writes all changes since the last flush in one transaction. Returns
    /// false (and logs) if the write failed; the changes then stay pending
    /// and the next flush tries again.
    bool Flush();

    /// The file this store writes, or ":memory:".
    const std::string& Path() const { return path_; }

private:
    using Value = std::variant<int, float, std::string>;

    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    /// Why a file could not be opened as a store.
    enum class OpenFailure { None, Unusable, Unreachable };

    PrefsStore(std::string path, Database db);

    /// Opens and checks the file and loads it; null (with the failure and
    /// its reason) if the file cannot serve as a store.
    static std::unique_ptr<PrefsStore> TryOpen(const std::string& path, OpenFailure& failure, std::string& reason);
    /// Renames the file (and its journal files) aside; returns the new name,
    /// or nothing (with the reason in `error`) when the file could not be moved.
    static std::optional<std::string> SetAside(const std::string& path, std::string& error);

    bool Configure(OpenFailure& failure, std::string& reason);
    /// Finalizes the statements and closes the file (pending changes are dropped).
    void Close();
    bool CheckIntegrity(OpenFailure& failure, std::string& reason);
    bool CheckSchema(OpenFailure& failure, std::string& reason);
    /// Runs one parameterless statement to its end; `firstValue` gets the
    /// first column of the first row, if any.
    bool Execute(const char* sql, std::string* firstValue = nullptr);
    Statement Prepare(const char* sql);
    bool PrepareStatements();
    /// Steps a prepared statement to its end and resets it for reuse.
    bool Run(sqlite3_stmt* statement);
    bool WriteChanges();
    /// Replaces every key not changed since the last flush by what the file holds.
    bool LoadFromDisk();
    void Set(const std::string& key, Value value);
    std::string LastError() const;

    std::string path_;
    Database db_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteEvery_;
    Statement selectAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    std::map<std::string, Value> values_;
    /// Keys set or deleted since the last successful flush.
    std::set<std::string> dirty_;
    /// DeleteAll was called since the last successful flush.
    bool wipePending_ = false;
};

} // namespace quillmere::platform
