#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/SettingsDatabase.h"

namespace Velmora::Platform {

struct SettingsStoreOptions {
    // The SQLite file layer to go through; empty: the system's. Tests inject faults through one.
    std::string vfs;
    // Least time between two snapshots taken after commits; one more is taken at close.
    std::chrono::steady_clock::duration backupInterval = std::chrono::minutes(5);
    std::size_t backupsKept = 3;
};

// What the store found and did at open when the save was damaged; the game tells the player.
struct SaveRecovery {
    std::string reason;                   // why the file is not a usable save
    std::filesystem::path damagedKeptAs;  // where the damaged file (with its -wal/-shm) now is
    std::optional<std::filesystem::path> restoredBackup;  // empty: no usable backup, a fresh start
    std::string backupTime;                               // "14:05", of the restored backup
};

// The persistent key-value store of the engine: per key one slot holding a 32-bit integer, a
// 32-bit float or a text. Everything is read into memory at open; writes are buffered and land on
// disk together at Commit(), which the engine calls at the end of every frame, at pause and at exit.
// A consistent snapshot goes into <folder>/backups every few minutes of play and at close (the
// last three are kept). Main thread only.
class SettingsStore {
public:
    // Opens (creating if needed) <folder>/settings.db; the folder is created owner-only (0700).
    // A -wal left by a run that did not end cleanly is copied into the backups first.
    // Damage (a file this game did not write: SQLite refuses it, it fails the integrity check or
    // has no settings table of ours) moves the file with its -wal/-shm aside
    // (settings.db.corrupt-YYYYMMDD-HHMMSS[-N]), restores the newest sound backup or else starts
    // empty, and is reported by Recovery(). Any other trouble (space, permissions, I/O, locks, a
    // folder in the way) throws std::runtime_error naming the path and the cause, and leaves
    // every file as it was.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& folder,
                                               const SettingsStoreOptions& options = {});
    // No file behind it; for tests.
    static std::unique_ptr<SettingsStore> InMemory();
    // Commits pending writes and takes the closing snapshot.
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
    // Counts the changes of values, so a reader can keep what it read until the count moves.
    std::uint64_t Changes() const { return _changes; }
    // Writes every pending change in one transaction; nothing to write does nothing. A failed
    // commit is logged and its changes stay pending (and readable) for the next one.
    void Commit();
    std::size_t PendingCount() const;
    // The last commit failed and its changes are only in memory.
    bool CommitFailing() const { return _commitFailing; }
    // Some commit of this run failed (even if a later one wrote its changes).
    bool AnyCommitFailed() const { return !_lastCommitError.empty(); }
    // Why the last failed commit failed, in plain words with the path; empty when none did.
    const std::string& LastCommitError() const { return _lastCommitError; }
    // Copies the file as it is on disk into the backups, once per open; for the first repair of a
    // stored value. Returns the copy, or nothing when it cannot be made (logged) or was made.
    std::optional<std::filesystem::path> KeepCopyBeforeRepair();
    // Empty for an in-memory store.
    const std::filesystem::path& Path() const;
    const std::optional<SaveRecovery>& Recovery() const { return _recovery; }
    // Where a damaged file found at open was moved to.
    std::optional<std::filesystem::path> MovedAsidePath() const;

private:
    using Database = SettingsDatabase::Database;
    using Statement = SettingsDatabase::Statement;
    using Value = SettingsDatabase::Value;
    using Values = SettingsDatabase::Values;
    using Clock = std::chrono::steady_clock;

    SettingsStore(Database db, std::filesystem::path path, const SettingsStoreOptions& options);

    template <class T>
    T GetAs(const std::string& key, const T& defaultValue) const;
    void Put(const std::string& key, Value value);
    void WritePending();
    void WriteOne(const std::string& key, const std::optional<Value>& change);
    void TakeBackup();

    Database _db;  // first, so that the statements are finalised before it closes
    Statement _begin;
    Statement _commit;
    Statement _rollback;
    Statement _upsert;
    Statement _delete;
    Values _values;
    std::map<std::string, std::optional<Value>> _pending;  // empty optional: delete the key
    std::filesystem::path _path;
    SettingsStoreOptions _options;
    std::optional<SaveRecovery> _recovery;
    bool _commitFailing = false;
    std::string _lastCommitError;
    Clock::time_point _lastBackup;
    bool _changedSinceBackup = false;
    bool _keptBeforeRepair = false;
    std::uint64_t _changes = 0;
};

}  // namespace Velmora::Platform
