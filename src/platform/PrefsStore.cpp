/*
 * Keeps typed key-value preferences in a map in memory and saves them to an SQLite file. Reads and
 * writes touch only the map; changed keys are remembered until a flush writes them in one
 * transaction, rereads the table and commits. Opening checks the file before changing it, moves a
 * damaged or foreign one aside, and falls back to a store in memory when no file can be used. The
 * destructor flushes once more, so a store must be destroyed, not leaked, for its last changes to
 * be saved.
 */
#include "platform/PrefsStore.h"

#include "platform/Log.h"
#include "platform/UserFolder.h"
#include "platform/WebPlatform.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace quillmere::platform {

namespace {

// SQLite's own name for a database without a file. Configure also compares against it to skip the
// journal settings, which matter only on disk.
constexpr const char* IN_MEMORY = ":memory:";
constexpr int BUSY_TIMEOUT_MS = 5000;
constexpr int CLOSING_BUSY_TIMEOUT_MS = 500;

// The kind column: which alternative of the value a row holds.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// The store held here is destroyed with the other statics at exit, and that runs its final flush.
std::unique_ptr<PrefsStore>& InstanceSlot() {
    static std::unique_ptr<PrefsStore> instance;
    return instance;
}

bool IsUnusableCode(int code) {
    // Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff gives 11, SQLITE_CORRUPT. Without the mask such a file would count as merely
    // unreachable and would not be moved aside.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. Taking the length from SQLite also keeps any NUL bytes inside the text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive this call.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

} // namespace

void PrefsStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void PrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PrefsStore::PrefsStore(std::string path, Database db) : path_(std::move(path)), db_(std::move(db)) {}

PrefsStore::~PrefsStore() {
    // A clean quit keeps what was set since the last flush. The game is
    // closing: a file locked by someone else gets a short wait, not the
    // patience of a save during play.
    if (db_) sqlite3_busy_timeout(db_.get(), CLOSING_BUSY_TIMEOUT_MS);
    Flush();
}

// ---------------------------------------------------------------- opening

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& path) {
    // Both are filled in by a TryOpen that fails, and they decide what comes next: only an
    // Unusable file is moved aside, while an Unreachable one (locked, or no permission) stays
    // where it is because its contents may be fine.
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    std::unique_ptr<PrefsStore> store = TryOpen(path, failure, reason);
    if (store) return store;

    std::string moveError;
    const std::optional<std::string> aside =
        failure == OpenFailure::Unusable ? SetAside(path, moveError) : std::nullopt;
    if (aside) {
        Log::Error(fmt::format("Preferences file {} is unusable ({}); moved it to {} and starting with empty "
                               "preferences",
                               path, reason, *aside));
        // The path is vacant now, so this attempt creates a new, empty file.
        store = TryOpen(path, failure, reason);
        if (store) return store;
    }
    if (failure == OpenFailure::Unusable && !aside) {
        // Left where it is, untouched: a later start (or the player) may still move it.
        Log::Error(fmt::format("Preferences file {} is unusable ({}) and cannot be moved aside ({}); it is left as it "
                               "was, and preferences are kept in memory for this session",
                               path, reason, moveError));
    } else {
        Log::Error(fmt::format("Cannot open preferences file {} ({}); preferences are kept in memory for this session",
                               path, reason));
    }
    store = TryOpen(IN_MEMORY, failure, reason);
    if (!store) {
        // Only an out-of-memory SQLite gets here; the game still runs without a store file.
        Log::Error(fmt::format("Cannot open an in-memory preferences store ({})", reason));
        // With a null database the getters and setters still work on the map, and Flush returns
        // true without writing.
        store.reset(new PrefsStore(IN_MEMORY, nullptr));
    }
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::TryOpen(const std::string& path, OpenFailure& failure,
                                                std::string& reason) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, and that handle must be closed
    // too, so it gets its owner before the code is checked.
    Database db(raw);
    if (code != SQLITE_OK) {
        // The handle is null only when SQLite could not allocate it; then the message has to come
        // from the code alone.
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(code);
        failure = IsUnusableCode(code) ? OpenFailure::Unusable : OpenFailure::Unreachable;
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore(path, std::move(db)));
    if (!store->Configure(failure, reason)) {
        // The store's destructor still runs after this, but with no database left its flush does
        // nothing.
        store->Close(); // closes the file before it may be renamed
        return nullptr;
    }
    return store;
}

bool PrefsStore::Configure(OpenFailure& failure, std::string& reason) {
    sqlite3* db = db_.get();
    sqlite3_extended_result_codes(db, 1);
    // Another running game may hold the write lock for the length of its flush.
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);

    // Reads the message and code of the connection's latest error, so it has to be called before
    // any further SQLite call replaces them.
    const auto fail = [&](const std::string& what) {
        reason = what + ": " + LastError();
        failure = IsUnusableCode(sqlite3_errcode(db)) ? OpenFailure::Unusable : OpenFailure::Unreachable;
        return false;
    };

    // Check before writing anything, so a damaged or foreign file is set aside as it was found.
    if (!CheckIntegrity(failure, reason) || !CheckSchema(failure, reason)) return false;

    if (path_ != IN_MEMORY) {
        // WAL with full sync: a committed flush is on disk before Flush returns,
        // and readers in another instance never block it.
        std::string mode;
        if (!Execute("PRAGMA journal_mode=WAL", &mode)) return fail("cannot set the journal mode");
        if (mode != "wal") Log::Warning(fmt::format("Preferences file {} runs in {} journal mode", path_, mode));
        if (!Execute("PRAGMA synchronous=FULL")) return fail("cannot set synchronous mode");
    }
    // The value column has no declared type, so SQLite keeps each value in the storage class it
    // was bound with. LoadFromDisk relies on this when it compares that class with the kind.
    if (!Execute("CREATE TABLE IF NOT EXISTS prefs ("
                 "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
        return fail("cannot create the table");
    }
    // Comes after the table is created, since SQLite resolves table and column names while
    // preparing.
    if (!PrepareStatements()) return fail("cannot prepare statements");
    if (!LoadFromDisk()) return fail("cannot read the keys");
    return true;
}

bool PrefsStore::CheckIntegrity(OpenFailure& failure, std::string& reason) {
    std::string verdict;
    if (!Execute("PRAGMA integrity_check", &verdict)) {
        reason = "integrity check failed: " + LastError();
        failure = IsUnusableCode(sqlite3_errcode(db_.get())) ? OpenFailure::Unusable : OpenFailure::Unreachable;
        return false;
    }
    // A sound database gives the single row "ok"; otherwise the first row describes a problem and
    // goes into the reason.
    if (verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        failure = OpenFailure::Unusable;
        return false;
    }
    return true;
}

bool PrefsStore::CheckSchema(OpenFailure& failure, std::string& reason) {
    // A prefs table that is not ours (other columns) cannot be used; a file
    // without one is a fresh store and gets the table created.
    Statement columns = Prepare("SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns) {
        reason = "cannot read the table layout: " + LastError();
        failure = IsUnusableCode(sqlite3_errcode(db_.get())) ? OpenFailure::Unusable : OpenFailure::Unreachable;
        return false;
    }
    std::string layout;
    int step = SQLITE_ROW;
    // Joins the column names in table order and marks primary key columns with a star, so the
    // table created by Configure reads "key*,kind,value". With no prefs table there are no rows
    // and the layout stays empty.
    while ((step = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (!layout.empty()) layout += ",";
        layout += ColumnText(columns.get(), 0);
        if (sqlite3_column_int(columns.get(), 1) != 0) layout += "*";
    }
    if (step != SQLITE_DONE) {
        reason = "cannot read the table layout: " + LastError();
        failure = IsUnusableCode(sqlite3_errcode(db_.get())) ? OpenFailure::Unusable : OpenFailure::Unreachable;
        return false;
    }
    if (layout.empty() || layout == "key*,kind,value") return true;
    reason = "the prefs table has the columns (" + layout + "), not (key, kind, value)";
    failure = OpenFailure::Unusable;
    return false;
}

std::optional<std::string> PrefsStore::SetAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    // At second 1000, "prefs.sqlite" becomes "prefs.sqlite.corrupt-1000"; if that name is taken,
    // the loop below tries "prefs.sqlite.corrupt-1000-1", then "-2".
    const std::string stem = path + ".corrupt-" + std::to_string(now.count());
    std::string aside = stem;
    std::error_code ec;
    // On an error exists returns false, which ends the loop and leaves the rename to report the
    // trouble.
    for (int n = 1; fs::exists(aside, ec); ++n) aside = stem + "-" + std::to_string(n);

    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A journal left beside the old file belongs to it; keep the pair together
    // so SQLite never replays it into the new store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        // The suffix goes after the whole new name, as in "prefs.sqlite.corrupt-1000-wal", because
        // SQLite looks for a journal under the database's name plus the suffix.
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

void PrefsStore::Close() {
    // Statements go first: sqlite3_close_v2 keeps the connection, and with it the file, open until
    // the last statement is finalized.
    for (Statement* statement : {&upsert_, &deleteOne_, &deleteEvery_, &selectAll_, &begin_, &commit_, &rollback_}) {
        statement->reset();
    }
    db_.reset();
}

// ------------------------------------------------------------- statements

PrefsStore::Statement PrefsStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    // A failure yields a null statement and leaves the error on the connection, where callers read
    // it through LastError.
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return Statement(statement);
}

bool PrefsStore::Execute(const char* sql, std::string* firstValue) {
    Statement statement = Prepare(sql);
    if (!statement) return false;
    bool first = true;
    int step = SQLITE_ROW;
    // Steps to the end even when only the first value is wanted, so an error in a later row is
    // still noticed. Without any row, firstValue keeps what it held.
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (first && firstValue != nullptr) *firstValue = ColumnText(statement.get(), 0);
        first = false;
    }
    return step == SQLITE_DONE;
}

bool PrefsStore::PrepareStatements() {
    // A changed key may or may not have a row yet; the conflict clause lets one statement insert
    // or overwrite it.
    upsert_ = Prepare("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    deleteOne_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteEvery_ = Prepare("DELETE FROM prefs");
    selectAll_ = Prepare("SELECT key, kind, value FROM prefs");
    // IMMEDIATE takes the write lock up front, so two flushing games queue on
    // the busy timeout instead of failing halfway through.
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    return upsert_ && deleteOne_ && deleteEvery_ && selectAll_ && begin_ && commit_ && rollback_;
}

bool PrefsStore::Run(sqlite3_stmt* statement) {
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    // The step result is already saved, so resetting cannot hide a failure. A statement must be
    // reset before it can be bound again, and clearing drops the values of this run.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return step == SQLITE_DONE;
}

std::string PrefsStore::LastError() const {
    // Copied because SQLite's message buffer is overwritten by later calls on the connection.
    return db_ ? std::string(sqlite3_errmsg(db_.get())) : std::string("no database");
}

// ------------------------------------------------------------------ flush

bool PrefsStore::Flush() {
    if (!db_ || (dirty_.empty() && !wipePending_)) return true;
    if (!Run(begin_.get())) {
        Log::Error(fmt::format("Cannot write preferences file {}: {}", path_, LastError()));
        return false;
    }
    // Rereading inside the transaction brings in what other instances have committed: if this
    // store set "a" and another saved "b", both are in the map afterwards. The write lock keeps
    // others from changing the table between the reread and the commit.
    if (!WriteChanges() || !LoadFromDisk() || !Run(commit_.get())) {
        // Logged before the rollback, which would replace the error message.
        Log::Error(fmt::format("Cannot write preferences file {}: {}", path_, LastError()));
        Run(rollback_.get());
        return false;
    }
    // Forgotten only after the commit. A failed flush returns earlier with the changes still
    // pending, so the next one tries them again.
    dirty_.clear();
    wipePending_ = false;
    // In a browser the file lives in memory until copied to IndexedDB.
    WebPlatform::PersistStore();
    return true;
}

bool PrefsStore::WriteChanges() {
    // The wipe comes before the single keys, so a key set after DeleteAll survives it.
    if (wipePending_ && !Run(deleteEvery_.get())) return false;
    for (const std::string& key : dirty_) {
        const auto found = values_.find(key);
        // A changed key missing from the map was deleted. Deleting a row the file never had also
        // succeeds.
        if (found == values_.end()) {
            BindText(deleteOne_.get(), 1, key);
            if (!Run(deleteOne_.get())) return false;
            continue;
        }
        sqlite3_stmt* upsert = upsert_.get();
        BindText(upsert, 1, key);
        const Value& value = found->second;
        if (const int* asInt = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
            sqlite3_bind_int(upsert, 3, *asInt);
        } else if (const float* asFloat = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
            // SQLite stores NaN as NULL; LoadFromDisk reads a NULL float back as NaN.
            sqlite3_bind_double(upsert, 3, static_cast<double>(*asFloat));
        } else {
            sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::String));
            BindText(upsert, 3, std::get<std::string>(value));
        }
        if (!Run(upsert)) return false;
    }
    return true;
}

bool PrefsStore::LoadFromDisk() {
    // Filled apart from the live map, so a read that fails halfway leaves the current values as
    // they were.
    std::map<std::string, Value> loaded;
    sqlite3_stmt* select = selectAll_.get();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnText(select, 0);
        const int kind = sqlite3_column_int(select, 1);
        const int type = sqlite3_column_type(select, 2);
        if (kind == static_cast<int>(Kind::Int) && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select, 2);
            // SQLite integers have 64 bits. A stored 3000000000 does not fit an int and is
            // reported below as unreadable instead of being cut down to a wrong number.
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                loaded.emplace(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (kind == static_cast<int>(Kind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // Whole numbers stored as integers are accepted too: 2 loads as 2.0.
            loaded.emplace(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
            continue;
        } else if (kind == static_cast<int>(Kind::Float) && type == SQLITE_NULL) {
            loaded.emplace(std::move(key), std::nanf(""));
            continue;
        } else if (kind == static_cast<int>(Kind::String) && type == SQLITE_TEXT) {
            loaded.emplace(std::move(key), ColumnText(select, 2));
            continue;
        }
        // Reached only by rows that no branch accepted, so the key has not been moved from. The
        // row itself stays in the file until its key is set or deleted.
        Log::Warning(fmt::format("Preferences file {}: ignoring key \"{}\" with an unreadable value", path_, key));
    }
    sqlite3_reset(select);
    if (step != SQLITE_DONE) return false;

    // What this store changed and has not flushed yet wins over the file.
    for (const std::string& key : dirty_) {
        // If the file has a = 1 and this store set a to 5, the result is 5; if this store deleted
        // a, it is gone.
        const auto mine = values_.find(key);
        if (mine == values_.end()) {
            loaded.erase(key);
        } else {
            loaded.insert_or_assign(key, mine->second);
        }
    }
    values_ = std::move(loaded);
    return true;
}

// ------------------------------------------------------------ get and set

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    // Values are not converted between kinds: after SetFloat("x", 2), GetInt("x", 7) returns 7.
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

// Replaces the old value together with its kind, so a key can change from int to string. Nothing
// reaches the file before the next flush.
void PrefsStore::Set(const std::string& key, Value value) {
    values_.insert_or_assign(key, std::move(value));
    dirty_.insert(key);
}

// True whatever the kind, so a getter of another kind may still return its default for the same
// key.
bool PrefsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// Marks the key even when the map lacks it, since another instance may have saved it to the file
// since the last load.
void PrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    dirty_.insert(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // The wipe covers earlier pending changes, so they need no writes of their own. It also
    // removes rows saved by other instances.
    dirty_.clear();
    wipePending_ = true;
}

// ------------------------------------------------------- process instance

std::string PrefsStore::DefaultPath() {
    return UserFolder::Path() + "/prefs.sqlite";
}

PrefsStore& PrefsStore::Instance() {
    std::unique_ptr<PrefsStore>& slot = InstanceSlot();
    if (!slot) {
        Log::Warning("No preferences file was chosen; preferences are kept in memory only");
        // Open falls back until it has a store and never returns null, so the dereference below
        // holds.
        slot = Open(IN_MEMORY);
    }
    return *slot;
}

// Destroys the previous store, which flushes it and invalidates references obtained from Instance.
// Passing null empties the slot, and the next Instance call then creates a store in memory.
void PrefsStore::SetInstance(std::unique_ptr<PrefsStore> store) { InstanceSlot() = std::move(store); }

} // namespace quillmere::platform
