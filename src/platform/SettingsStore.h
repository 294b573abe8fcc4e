#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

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
// Main thread only. Each platform brings its implementation and defines Open and InMemory:
// SQLite on the desktop (SqliteSettingsStore), IndexedDB in the browser (WebSettingsStore).
class SettingsStore {
public:
    // Opens (creating if needed) <folder>/settings.db; the folder is created owner-only (0700).
    // A consistent snapshot goes into <folder>/backups every few minutes of play and at close (the
    // last three are kept). A -wal left by a run that did not end cleanly is copied into the
    // backups first. Damage (a file this game did not write: SQLite refuses it, it fails the
    // integrity check or has no settings table of ours) moves the file with its -wal/-shm aside
    // (settings.db.corrupt-YYYYMMDD-HHMMSS[-N]), restores the newest sound backup or else starts
    // empty, and is reported by Recovery(). Any other trouble (space, permissions, I/O, locks, a
    // folder in the way) throws std::runtime_error naming the path and the cause, and leaves
    // every file as it was.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& folder,
                                               const SettingsStoreOptions& options = {});
    // No file behind it; for tests.
    static std::unique_ptr<SettingsStore> InMemory();
    // Commits pending writes (and takes the closing snapshot).
    virtual ~SettingsStore() = default;

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    virtual bool HasKey(const std::string& key) const = 0;
    // A Get of a kind other than the stored one returns the default.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    // A Set of another kind replaces the slot.
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Counts the changes of values, so a reader can keep what it read until the count moves.
    std::uint64_t Changes() const { return _changes; }
    // Writes every pending change in one transaction; nothing to write does nothing. A failed
    // commit is logged and its changes stay pending (and readable) for the next one.
    virtual void Commit() = 0;
    virtual std::size_t PendingCount() const = 0;
    // The last commit failed and its changes are only in memory.
    virtual bool CommitFailing() const = 0;
    // Some commit of this run failed (even if a later one wrote its changes).
    virtual bool AnyCommitFailed() const = 0;
    // Why the last failed commit failed, in plain words with the path; empty when none did.
    virtual const std::string& LastCommitError() const = 0;
    // Copies the save as it is into the backups, once per open; for the first repair of a stored
    // value. Returns the copy, or nothing when it cannot be made (logged) or was made.
    virtual std::optional<std::filesystem::path> KeepCopyBeforeRepair() = 0;
    // Empty for an in-memory store.
    virtual const std::filesystem::path& Path() const = 0;
    virtual const std::optional<SaveRecovery>& Recovery() const = 0;
    // Where a damaged file found at open was moved to.
    virtual std::optional<std::filesystem::path> MovedAsidePath() const = 0;

protected:
    SettingsStore() = default;
    // Each store adds one for every value it sets to something new or deletes.
    std::uint64_t _changes = 0;
};

}  // namespace Velmora::Platform
