#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Velmora::Platform {

namespace SettingsStoreDetail {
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
}  // namespace SettingsStoreDetail

// The persistent key-value store of the engine: per key one slot holding a 32-bit integer, a
// 32-bit float or a text. Everything is read into memory at open; writes are buffered and land on
// disk together at Commit(), which the engine calls at the end of every frame, at pause and at exit.
// Main thread only.
class SettingsStore {
public:
    // Opens (creating if needed) <folder>/settings.db; the folder is created owner-only (0700).
    // A file that cannot be opened, is not a database, fails the integrity check or has a schema
    // we did not write is reported (log and stderr), moved aside with its -wal/-shm to a new
    // unique name (settings.db.corrupt-YYYYMMDD-HHMMSS[-N]) and an empty store starts. Throws
    // std::runtime_error when the folder cannot be made, the bad file cannot be moved aside (a
    // save is never overwritten) or a sound file cannot be opened for writing.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& folder);
    // No file behind it; for tests.
    static std::unique_ptr<SettingsStore> InMemory();
    // Commits pending writes.
    ~SettingsStore();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(const std::string& key) const;
    // A Get of a kind other than the stored one returns the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A Set of another kind replaces the slot.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Writes every pending change in one transaction; nothing to write does nothing. A failed
    // commit is logged and its changes stay pending for the next one.
    void Commit();
    std::size_t PendingCount() const;
    // Empty for an in-memory store.
    const std::filesystem::path& Path() const;
    // Where a bad file found at open was moved to.
    std::optional<std::filesystem::path> MovedAsidePath() const;

private:
    using Database = SettingsStoreDetail::Database;
    using Statement = SettingsStoreDetail::Statement;
    using Value = SettingsStoreDetail::Value;
    using Values = SettingsStoreDetail::Values;

    SettingsStore(Database db, Values values, std::filesystem::path path,
                  std::optional<std::filesystem::path> movedAsidePath);

    template <class T>
    T GetAs(const std::string& key, const T& defaultValue) const;
    void Put(const std::string& key, Value value);
    void WritePending();
    void WriteOne(const std::string& key, const std::optional<Value>& change);

    Database _db;  // first, so that the statements are finalised before it closes
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    Statement _upsert;
    Statement _delete;
    Values _values;
    std::map<std::string, std::optional<Value>> _pending;  // empty optional: delete the key
    std::filesystem::path _path;
    std::optional<std::filesystem::path> _movedAsidePath;
    bool _commitFailing = false;
};

}  // namespace Velmora::Platform
