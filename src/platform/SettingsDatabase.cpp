#include "platform/SettingsDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

#include "platform/Log.h"

namespace Velmora::Platform::SettingsDatabase {

void DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(std::int32_t), "the integer slot is 32 bits wide");

// The file's user_version: marks the file as ours and numbers its layout ("TB", layout 1). Both
// lines below must carry the same number; a fresh store checks itself right after creating it.
constexpr int kSchemaVersion = 0x54420001;
constexpr const char* kSetSchemaVersion = "PRAGMA user_version = 1413611521";

// The kind column is the value's alternative in Value.
enum Kind : int { kKindInt = 0, kKindFloat = 1, kKindText = 2 };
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

// What stands behind a failure, for the player and the log.
std::string Cause(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
            return "it is not a settings database";
        case SQLITE_CORRUPT:
            return "it is damaged";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the file or its folder is read-only";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "permission denied";
        case SQLITE_CANTOPEN:
            return "it cannot be opened (permissions, a missing folder, or a folder in the way)";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds it locked";
        case SQLITE_IOERR:
            return "an input/output error";
        case SQLITE_NOMEM:
            return "out of memory";
        default:
            return "it cannot be read or written";
    }
}

std::string Explain(int code, sqlite3* db) {
    std::string detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) {
        detail += fmt::format("; {}", std::strerror(systemError));
    }
    return fmt::format("{} ({})", Cause(code), detail);
}

bool IsDamage(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

int QueryInt(sqlite3* db, const char* sql) {
    Statement statement = Prepare(db, sql);
    const int code = sqlite3_step(statement.get());
    Check(code, db);
    return code == SQLITE_ROW ? sqlite3_column_int(statement.get(), 0) : 0;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text != nullptr ? text : "", sqlite3_column_bytes(statement, column));
}

StoreError Damage(const std::string& what) {
    return StoreError(what, true);
}

void CheckIntegrity(sqlite3* db) {
    Statement statement = Prepare(db, "PRAGMA integrity_check");
    const int code = sqlite3_step(statement.get());
    Check(code, db);
    const std::string verdict = code == SQLITE_ROW ? ColumnText(statement.get(), 0) : "no answer";
    if (verdict != "ok") {
        throw Damage(fmt::format("it failed the integrity check ({})", verdict));
    }
}

void CreateSchema(sqlite3* db) {
    Run(db, "BEGIN IMMEDIATE");
    Run(db, kCreateTable);
    Run(db, kSetSchemaVersion);
    Run(db, "COMMIT");
}

bool IsFresh(sqlite3* db) {
    return QueryInt(db, "PRAGMA user_version") == 0 &&
           QueryInt(db, "SELECT count(*) FROM sqlite_master") == 0;
}

// Accepts only the one table we create, under our version marker.
void CheckSchema(sqlite3* db) {
    const int version = QueryInt(db, "PRAGMA user_version");
    if (version != kSchemaVersion) {
        throw Damage(fmt::format("it holds data this game did not write (format marker {})", version));
    }
    Statement statement = Prepare(db, "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL");
    int objects = 0;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ++objects;
        if (ColumnText(statement.get(), 0) != "table" || ColumnText(statement.get(), 1) != "settings" ||
            ColumnText(statement.get(), 2) != kCreateTable) {
            throw Damage(fmt::format("it holds data this game did not write (unknown {} \"{}\")",
                                     ColumnText(statement.get(), 0), ColumnText(statement.get(), 1)));
        }
    }
    Check(code, db);
    if (objects != 1) {
        throw Damage("it holds data this game did not write (no settings table)");
    }
}

Value ReadValue(sqlite3_stmt* row) {
    switch (sqlite3_column_int(row, 1)) {
        case kKindInt:
            return static_cast<std::int32_t>(sqlite3_column_int(row, 2));
        case kKindFloat:
            if (sqlite3_column_type(row, 3) == SQLITE_NULL) {
                return std::numeric_limits<float>::quiet_NaN();
            }
            return static_cast<float>(sqlite3_column_double(row, 3));
        case kKindText:
            return ColumnText(row, 4);
        default:
            throw Damage(fmt::format("it holds a value of unknown kind under \"{}\"", ColumnText(row, 0)));
    }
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
    if (mode != "wal" && mode != "memory") {
        Log::Get()->warn("settings store: journal mode stays \"{}\" (WAL is not available here)", mode);
    }
    Run(db, "PRAGMA synchronous = NORMAL");
}

}  // namespace

void Check(int code, sqlite3* db) {
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        throw StoreError(Explain(code, db), IsDamage(code));
    }
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    Check(code, db);
    return statement;
}

void Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    Check(code, sqlite3_db_handle(statement));
}

void Run(sqlite3* db, const char* sql) {
    Run(Prepare(db, sql).get());
}

Database Connect(const fs::path& file, int flags, const std::string& vfs) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, flags, vfs.empty() ? nullptr : vfs.c_str());
    Database db(raw);
    if (db) {
        sqlite3_extended_result_codes(db.get(), 1);
    }
    Check(code, db.get());
    return db;
}

// A read-only connection leaves a bad file and its -wal exactly as found: a writing connection
// would checkpoint or delete the log on close.
bool Probe(const fs::path& file, const std::string& vfs) {
    Database db = Connect(file, SQLITE_OPEN_READONLY, vfs);
    CheckIntegrity(db.get());
    if (IsFresh(db.get())) {
        // SQLite reads a file too short for its header as an empty database; only a file with
        // nothing in it at all is a save that was never written.
        std::error_code error;
        if (fs::file_size(file, error) != 0 || error) {
            throw Damage("it holds data this game did not write (no settings table)");
        }
        return false;
    }
    CheckSchema(db.get());
    LoadAll(db.get());
    return true;
}

Database OpenForWriting(const fs::path& file, const std::string& vfs) {
    Database db = Connect(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
    if (IsFresh(db.get())) {
        CreateSchema(db.get());
    }
    CheckSchema(db.get());
    Configure(db.get());
    return db;
}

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

void SnapshotInto(sqlite3* db, const fs::path& target) {
    Statement statement = Prepare(db, "VACUUM INTO ?1");
    const std::string name = target.string();
    sqlite3_bind_text(statement.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    Run(statement.get());
}

}  // namespace Velmora::Platform::SettingsDatabase
