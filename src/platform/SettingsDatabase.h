#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite side of the settings store: connections, the one table, its checks and snapshots.
namespace Velmora::Platform::SettingsDatabase {

struct DatabaseCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
using Value = std::variant<std::int32_t, float, std::string>;
using Values = std::unordered_map<std::string, Value>;

// Why a settings file cannot be used or written, in plain words. Damaged: the file is not a save
// this game wrote (it may be moved aside). Otherwise the trouble is around the file (space,
// permissions, I/O, locks) and the file itself must be left alone.
class StoreError : public std::runtime_error {
public:
    StoreError(const std::string& what, bool damaged) : std::runtime_error(what), _damaged(damaged) {}
    bool Damaged() const { return _damaged; }

private:
    bool _damaged;
};

// `vfs` empty: the system's file layer.
Database Connect(const std::filesystem::path& file, int flags, const std::string& vfs);
void Check(int code, sqlite3* db);
Statement Prepare(sqlite3* db, const char* sql);
// Steps a statement that returns no rows and readies it for the next use.
void Run(sqlite3_stmt* statement);
void Run(sqlite3* db, const char* sql);

// Reads an existing file without changing it or its -wal; throws StoreError when it is not a
// sound save of ours. An empty file is no save yet: returns false; a sound save: true.
bool Probe(const std::filesystem::path& file, const std::string& vfs);
// Opens (creating the table in a new file) for reading and writing, in WAL mode.
Database OpenForWriting(const std::filesystem::path& file, const std::string& vfs);
Values LoadAll(sqlite3* db);
// A consistent snapshot of the open database into a new file `target` (which must not exist).
void SnapshotInto(sqlite3* db, const std::filesystem::path& target);

}  // namespace Velmora::Platform::SettingsDatabase
