/*
 * Stores settings in a SQLite file and serves reads from a map loaded at opening. Open first
 * probes an existing file read-only and moves an unusable one aside, then opens for writing,
 * creates the schema in a fresh file and hands connection and values to the store. Changes go into
 * `_values` for readers and into `_pending` for the disk. Commit writes the pending ones in a
 * single transaction and forgets them after success. The helpers report database trouble as
 * StoreError, which Open and Commit catch.
 */
#include "platform/SqliteSettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <ctime>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <fmt/format.h>
#include <fmt/std.h>

#include "platform/Log.h"

namespace Velmora::Platform {

namespace SettingsStoreDetail {

// sqlite3_close ignores null but refuses to close while statements are not finalised, so
// statements have to be destroyed before their connection.
void DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

// Finalising null does nothing, so a Statement left empty by a failed prepare is fine.
void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

}  // namespace SettingsStoreDetail

namespace {

namespace fs = std::filesystem;
using SettingsStoreDetail::Database;
using SettingsStoreDetail::Statement;
using SettingsStoreDetail::Value;
using SettingsStoreDetail::Values;

// Lets values pass through sqlite3_bind_int and sqlite3_column_int without loss.
static_assert(sizeof(int) == sizeof(std::int32_t), "the integer slot is 32 bits wide");

constexpr const char* kFileName = "settings.db";

// The file's user_version: marks the file as ours and numbers its layout ("TB", layout 1). Both
// lines below must carry the same number; a fresh store checks itself right after creating it.
constexpr int kSchemaVersion = 0x54420001;
constexpr const char* kSetSchemaVersion = "PRAGMA user_version = 1413611521";

// The kind column is the value's alternative in Value.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };
// The kind numbers are on disk, so reordering the alternatives of Value would give old rows
// another meaning; these lines stop such a build.
static_assert(std::is_same_v<std::variant_alternative_t<kKindInt, Value>, std::int32_t>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindFloat, Value>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<kKindText, Value>, std::string>);

// Each row holds exactly one value of its kind. real_value has no type affinity, so SQLite keeps a
// float's 8-byte IEEE value as written (a REAL column would store -0.0 as the integer 0); it is
// NULL only for NaN, which SQLite cannot store.
constexpr const char* kCreateTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, "
    "real_value, text_value TEXT, CHECK("
    "(kind = 0 AND typeof(int_value) = 'integer' AND int_value BETWEEN -2147483648 AND 2147483647 "
    "AND real_value IS NULL AND text_value IS NULL) OR "
    "(kind = 1 AND typeof(real_value) IN ('real', 'null') AND int_value IS NULL AND text_value IS NULL) "
    "OR (kind = 2 AND typeof(text_value) = 'text' AND int_value IS NULL AND real_value IS NULL))) "
    "WITHOUT ROWID";

// Why a settings database cannot be used or written, in plain words.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Uses the connection's own message when there is one, so call it before anything else runs on
// that connection.
std::string Explain(int code, sqlite3* db) {
    std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    // The low byte is the primary result code and higher bits refine it: 526 is 2 × 256 + 14, so
    // it is handled as 14, SQLITE_CANTOPEN.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            return fmt::format("it is not a settings database ({})", detail);
        case SQLITE_CORRUPT:
            return fmt::format("it is damaged ({})", detail);
        case SQLITE_CANTOPEN:
            return fmt::format("it cannot be opened ({})", detail);
        default:
            return fmt::format("it cannot be read ({})", detail);
    }
}

// Accepts ROW and DONE besides OK, so results of sqlite3_step can go through it too; a caller that
// cares which one came must look itself.
void Check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        throw StoreError(Explain(code, db));
    }
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Wrapped before the check, so the handle has an owner whether or not Check throws.
    Statement statement(raw);
    Check(code, db);
    return statement;
}

// Steps a statement that returns no rows and readies it for the next use.
void Run(sqlite3_stmt* statement) {
    // The code is kept and checked last, so the statement is reset and its bindings are cleared
    // even when the step failed. WriteOne depends on this: parameters it does not bind must be
    // NULL, not left over from the previous row.
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    Check(code, sqlite3_db_handle(statement));
}

void Run(sqlite3* db, const char* sql) {
    // The temporary Statement lives until the end of the full expression, so the pointer is valid
    // throughout Run.
    Run(Prepare(db, sql).get());
}

// Answers 0 when the query gives no row.
int QueryInt(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    const int code = sqlite3_step(statement.get());
    Check(code, db);
    return code == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : 0;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length comes from SQLite, not from a terminator, so text with zero bytes inside is kept
    // whole. It is asked for after the text, since fetching the text may convert the value. NULL
    // becomes an empty string.
    return std::string(text != nullptr ? text : "", sqlite3_column_bytes(statement, column));
}

void CheckIntegrity(sqlite3* db) {
    Statement statement = Prepare(db, "PRAGMA integrity_check");
    const int code = sqlite3_step(statement.get());
    Check(code, db);
    // A sound database gives the single row "ok"; otherwise the rows list problems, and the first
    // is enough to refuse the file.
    const std::string verdict = code == SQLITE_ROW ? ColumnText(statement.get(), 0) : "no answer";
    if (verdict != "ok") {
        throw StoreError(fmt::format("it failed the integrity check ({})", verdict));
    }
}

// One transaction makes the table and the marker appear together. If creation is interrupted, the
// file still looks fresh to IsFresh and the next opening starts again.
void CreateSchema(sqlite3* db) {
    Run(db, "BEGIN IMMEDIATE");
    Run(db, kCreateTable);
    Run(db, kSetSchemaVersion);
    Run(db, "COMMIT");
}

// Accepts only the one table we create, under our version marker.
void CheckSchema(sqlite3* db) {
    const int version = QueryInt(db, "PRAGMA user_version");
    if (version != kSchemaVersion) {
        throw StoreError(fmt::format("it holds data this game did not write (format marker {})", version));
    }
    // SQLite's automatic indexes have no SQL text, so the filter leaves them out of the count.
    Statement statement = Prepare(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL");
    int objects = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ++objects;
        // SQLite keeps the CREATE TABLE text as it was given, and the comparison is exact. Even a
        // changed space in `kCreateTable` would make Open treat existing files as foreign and move
        // them aside, so a new layout needs a way to carry old files over.
        if (ColumnText(statement.get(), 0) != "table" || ColumnText(statement.get(), 1) != "settings" ||
            ColumnText(statement.get(), 2) != kCreateTable) {
            throw StoreError(fmt::format("it holds data this game did not write (unknown {} \"{}\")",
                                         ColumnText(statement.get(), 0), ColumnText(statement.get(), 1)));
        }
    }
    // The loop ends on anything but a row; this tells the normal end from an error, so a listing
    // cut short is not taken as complete.
    Check(code, db);
    // An unknown object has already thrown above, so this catches a file that has the marker but
    // no table.
    if (objects != 1) {
        throw StoreError("it holds data this game did not write (no settings table)");
    }
}

// Column numbers follow the SELECT in LoadAll: 0 key, 1 kind, 2 integer, 3 real, 4 text. Keep both
// in step.
Value ReadValue(sqlite3_stmt* row) {
    switch (sqlite3_column_int(row, 1)) {
        case kKindInt:
            return static_cast<std::int32_t>(sqlite3_column_int(row, 2));
        case kKindFloat:
            // NULL under the float kind means NaN; its original bits are not kept, so a quiet NaN
            // comes back.
            if (sqlite3_column_type(row, 3) == SQLITE_NULL) {
                return std::numeric_limits<float>::quiet_NaN();
            }
            // Exact for values written by WriteOne, which widened them from float.
            return static_cast<float>(sqlite3_column_double(row, 3));
        case kKindText:
            return ColumnText(row, 4);
        default:
            throw StoreError(
                fmt::format("it holds a value of unknown kind under \"{}\"", ColumnText(row, 0)));
    }
}

// The first read or unknown kind that fails throws, so a caller gets the complete map or none.
Values LoadAll(sqlite3* db) {
    Statement statement = Prepare(db, "SELECT key, kind, int_value, real_value, text_value FROM settings");
    Values values;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        values.emplace(ColumnText(statement.get(), 0), ReadValue(statement.get()));
    }
    Check(code, db);
    return values;
}

// WAL with synchronous=NORMAL: a commit is one append to the log, with no fsync on the frame's
// path. A killed process loses nothing committed (the log is in the OS's hands the moment the
// commit returns) and WAL never leaves a half-written file. Only a power cut or OS crash may drop
// the last few commits, still leaving a consistent file; FULL would fsync every frame, which costs
// milliseconds on phone storage.
void Configure(sqlite3* db) {
    const std::string mode = [&] {
        Statement statement = Prepare(db, "PRAGMA journal_mode = WAL");
        Check(sqlite3_step(statement.get()), db);
        return ColumnText(statement.get(), 0);
    }();
    // An in-memory database answers "memory", which is expected and not worth a warning.
    if (mode != "wal" && mode != "memory") {
        Log::Get()->warn("settings store: journal mode stays \"{}\" (WAL is not available here)", mode);
    }
    Run(db, "PRAGMA synchronous = NORMAL");
}

struct OpenedFile {
    Database db;
    Values values;
};

Database Connect(const std::string& name, int flags) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails; owning it before the check
    // gets it closed, and lets the message be read from it.
    Database db(raw);
    Check(code, db.get());
    return db;
}

// True for an empty file or one whose creation was rolled back. A file with marker 0 that already
// has a table is not fresh, so CheckSchema gets to refuse it.
bool IsFresh(sqlite3* db) {
    return QueryInt(db, "PRAGMA user_version") == 0 &&
           QueryInt(db, "SELECT count(*) FROM sqlite_master") == 0;
}

// Reads an existing file through a read-only connection, so that a bad file and its -wal are
// left exactly as found: a writing connection would checkpoint or delete the log on close.
void Probe(const fs::path& file) {
    Database db = Connect(file.string(), SQLITE_OPEN_READONLY);
    CheckIntegrity(db.get());
    if (!IsFresh(db.get())) {
        CheckSchema(db.get());
        // The values are thrown away; the read is there so that an unreadable row or an unknown
        // kind shows up before a writing connection exists.
        LoadAll(db.get());
    }
}

OpenedFile OpenDatabase(const std::string& name) {
    Database db = Connect(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (IsFresh(db.get())) {
        CreateSchema(db.get());
    }
    // Runs for a new file as well, which proves that the schema text and both forms of the marker
    // agree.
    CheckSchema(db.get());
    // Comes after the schema check because WAL mode is recorded in the file itself, and a foreign
    // file must not be changed.
    Configure(db.get());
    Values values = LoadAll(db.get());
    return {std::move(db), std::move(values)};
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    // Parents are created with default permissions; the mode below applies to the last folder
    // alone. A bare relative name has no parent to create.
    if (folder.has_parent_path()) {
        fs::create_directories(folder.parent_path(), error);
    }
    // mkdir with the mode itself, so the save folder is never readable by others, not even briefly.
    if (!error && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
    }
    // An existing name passes the mkdir check, so this decides whether it is a folder. An existing
    // folder keeps the permissions it has.
    if (error || !fs::is_directory(folder)) {
        throw std::runtime_error(fmt::format("cannot create the save folder {}: {}", folder,
                                             error ? error.message() : "a file of that name is in the way"));
    }
}

// Looks at the name itself without following links, so a dangling symlink also counts as taken.
bool Taken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    // Appends to the file name without a separator: "settings.db" and "-wal" give
    // "settings.db-wal", the name SQLite uses for the log.
    path += suffix;
    return path;
}

// Local time as eight digits, a dash and six digits: 15 characters and the terminator, well within
// the buffer.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The first name settings.db.corrupt-<time>[-N] under which neither the file nor its -wal/-shm
// exists, so that nothing kept aside earlier is ever overwritten.
fs::path FreeAsideName(const fs::path& file) {
    const std::string base = ".corrupt-" + TimeStamp();
    // The first try has no number, so a second file set aside within the same second ends in "-1",
    // the next in "-2".
    for (int n = 0;; ++n) {
        const fs::path candidate = WithSuffix(file, n == 0 ? base : fmt::format("{}-{}", base, n));
        if (!Taken(candidate) && !Taken(WithSuffix(candidate, "-wal")) &&
            !Taken(WithSuffix(candidate, "-shm"))) {
            return candidate;
        }
    }
}

fs::path MoveAside(const fs::path& file) {
    const fs::path aside = FreeAsideName(file);
    try {
        fs::rename(file, aside);
        // The log holds commits that may not be in the main file yet, and SQLite finds it by name,
        // so it must take the same new base name. Left behind, it would lie beside the new
        // database created under the old name.
        for (const char* suffix : {"-wal", "-shm"}) {
            if (Taken(WithSuffix(file, suffix))) {
                fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix));
            }
        }
    } catch (const fs::filesystem_error& error) {
        throw std::runtime_error(
            fmt::format("cannot move the unusable settings file {} aside to {}: {}. It was left untouched.",
                        file, aside, error.code().message()));
    }
    return aside;
}

// Reports to the log and to stderr, so the player learns of the reset without opening the log.
void ReportMovedAside(const fs::path& file, const std::string& reason, const fs::path& aside) {
    Log::Get()->error("settings file {} is unusable: {}; kept it as {} and started empty settings", file,
                      reason, aside);
    std::cerr << "Tollbrook Post could not use its saved settings at " << file.string() << " because "
              << reason << ".\nThat file was kept, unchanged, as " << aside.string()
              << ", and the game starts with fresh settings.\n";
}

// Compares the kind first, so an integer 0 and a float 0.0 are different values and the slot is
// rewritten.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* f = std::get_if<float>(&a)) {
        // Compares bit patterns: a change from 0.0 to -0.0 is noticed, and a NaN set again is
        // recognised as the same, where == would get both wrong.
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& folder) {
    CreateFolder(folder);
    const fs::path file = folder / kFileName;
    std::optional<fs::path> aside;
    // A missing file needs no probe; OpenDatabase creates it.
    if (Taken(file)) {
        try {
            Probe(file);
        } catch (const StoreError& error) {
            // Probe's connection has been closed by the unwinding, so the file is no longer open
            // here when it is renamed. If the move fails, its exception leaves Open before a new
            // database is created.
            aside = MoveAside(file);
            ReportMovedAside(file, error.what(), *aside);
        }
    }
    try {
        OpenedFile opened = OpenDatabase(file.string());
        return std::unique_ptr<SettingsStore>(
            new SqliteSettingsStore(std::move(opened.db), std::move(opened.values), file, aside));
    } catch (const StoreError& error) {
        // StoreError is local to this source, so callers get a plain runtime_error that also names
        // the file.
        throw std::runtime_error(
            fmt::format("cannot open the settings file {} for writing: {}", file, error.what()));
    }
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    // Goes through the same steps as a file, so an in-memory store has the same table and
    // constraints; its path stays empty.
    OpenedFile opened = OpenDatabase(":memory:");
    return std::unique_ptr<SettingsStore>(
        new SqliteSettingsStore(std::move(opened.db), std::move(opened.values), {}, std::nullopt));
}

// Each statement is prepared on `_db.get()`, so `_db` must be declared before them. Destruction
// then runs in reverse and finalises them before the connection closes. The table must already
// exist, or preparing the upsert and the delete would fail.
SqliteSettingsStore::SqliteSettingsStore(Database db, Values values, std::filesystem::path path,
                                         std::optional<std::filesystem::path> movedAsidePath)
    : _db(std::move(db)),
      _begin(Prepare(_db.get(), "BEGIN IMMEDIATE")),
      _commit(Prepare(_db.get(), "COMMIT")),
      _rollback(Prepare(_db.get(), "ROLLBACK")),
      _upsert(Prepare(_db.get(),
                      "INSERT OR REPLACE INTO settings(key, kind, int_value, real_value, text_value) "
                      "VALUES(?1, ?2, ?3, ?4, ?5)")),
      _delete(Prepare(_db.get(), "DELETE FROM settings WHERE key = ?1")),
      _values(std::move(values)),
      _path(std::move(path)),
      _movedAsidePath(std::move(movedAsidePath)) {}

// Writes what is still pending while connection and statements are alive. Commit handles
// StoreError itself, so a failed write does not throw out of the destructor.
SqliteSettingsStore::~SqliteSettingsStore() {
    Commit();
}

bool SqliteSettingsStore::HasKey(const std::string& key) const {
    return _values.contains(key);
}

// Looks in memory and does not convert: a key holding the text "5" gives GetInt its default, just
// as a missing key does.
template <class T>
T SqliteSettingsStore::GetAs(const std::string& key, const T& defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return GetAs<std::int32_t>(key, defaultValue);
}

float SqliteSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return GetAs<float>(key, defaultValue);
}

std::string SqliteSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetAs<std::string>(key, defaultValue);
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) {
    Put(key, static_cast<std::int32_t>(value));
}

void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

// Writing a value a key already holds changes nothing, so a frame that sets the same values again
// commits nothing.
void SqliteSettingsStore::Put(const std::string& key, Value value) {
    const auto found = _values.find(key);
    if (found != _values.end() && SameValue(found->second, value)) {
        return;
    }
    // Takes a copy, because the value is moved into `_pending` on the next line.
    _values.insert_or_assign(key, value);
    // Overwrites an earlier pending change, so setting a key to 1, 2 and 3 between commits writes
    // the single row 3.
    _pending.insert_or_assign(key, std::move(value));
}

// Records an empty optional, which WriteOne turns into a DELETE. A key set and deleted before a
// commit still gets one, which then simply matches no row. Deleting an absent key leaves nothing
// pending.
void SqliteSettingsStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) {
        _pending.insert_or_assign(key, std::nullopt);
    }
}

void SqliteSettingsStore::Commit() {
    if (_pending.empty()) {
        return;
    }
    try {
        WritePending();
    } catch (const StoreError& error) {
        // Bypasses Run, because ROLLBACK itself fails when BEGIN was what failed, and an exception
        // here would escape from Commit. The reset readies the statement for next time.
        sqlite3_step(_rollback.get());
        sqlite3_reset(_rollback.get());
        // Logs the first of a row of failures; `_commitFailing` keeps the later ones quiet until a
        // commit succeeds.
        if (!_commitFailing) {
            Log::Get()->error("settings could not be saved to {}: {}; trying again with the next commit",
                              _path, error.what());
        }
        _commitFailing = true;
        // `_pending` is left as it is, so the next Commit tries the same changes along with newer
        // ones.
        return;
    }
    if (_commitFailing) {
        Log::Get()->info("settings are saved to {} again", _path);
    }
    _commitFailing = false;
    // Safe to drop now that COMMIT has returned without error; clearing earlier would lose the
    // changes on a failure.
    _pending.clear();
}

// BEGIN IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows up before a
// row is written. An exception from a row skips COMMIT and leaves the rollback to the caller.
void SqliteSettingsStore::WritePending() {
    Run(_begin.get());
    for (const auto& [key, change] : _pending) {
        WriteOne(key, change);
    }
    Run(_commit.get());
}

void SqliteSettingsStore::WriteOne(const std::string& key, const std::optional<Value>& change) {
    sqlite3_stmt* statement = change ? _upsert.get() : _delete.get();
    // SQLITE_STATIC means that SQLite reads the key's bytes in place. They live in `_pending` and
    // stay unchanged until Run has stepped the statement and cleared the bindings.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!change) {
        Run(statement);
        return;
    }
    // Binds the kind and then one value column; the others stay NULL, as the table's CHECK
    // demands. The float 1.5 is stored as kind 1, real_value 1.5, with int_value and text_value
    // NULL.
    sqlite3_bind_int(statement, 2, static_cast<int>(change->index()));
    if (const auto* number = std::get_if<std::int32_t>(&*change)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&*change)) {
        // SQLite turns a NaN bound here into NULL, which the CHECK allows for this kind and
        // ReadValue turns back into NaN.
        sqlite3_bind_double(statement, 4, static_cast<double>(*real));
    } else {
        const std::string& text = std::get<std::string>(*change);
        sqlite3_bind_text(statement, 5, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    Run(statement);
}

// The number of distinct keys waiting, deletions included.
std::size_t SqliteSettingsStore::PendingCount() const {
    return _pending.size();
}

const std::filesystem::path& SqliteSettingsStore::Path() const {
    return _path;
}

// Empty unless this opening found an unusable file and moved it.
std::optional<std::filesystem::path> SqliteSettingsStore::MovedAsidePath() const {
    return _movedAsidePath;
}

}  // namespace Velmora::Platform
