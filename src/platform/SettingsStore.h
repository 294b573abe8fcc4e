#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Velmora::Platform {

// The persistent key-value store of the engine: per key one slot holding a 32-bit integer, a
// 32-bit float or a text. Everything is read into memory at open; writes are buffered and land on
// disk together at Commit(), which the engine calls at the end of every frame, at pause and at exit.
// Main thread only. Each platform brings its implementation and defines Open and InMemory:
// SQLite on the desktop (SqliteSettingsStore), IndexedDB in the browser (WebSettingsStore).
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
    // Writes every pending change in one transaction; nothing to write does nothing. A failed
    // commit is logged and its changes stay pending for the next one.
    virtual void Commit() = 0;
    virtual std::size_t PendingCount() const = 0;
    // Empty for an in-memory store.
    virtual const std::filesystem::path& Path() const = 0;
    // Where a bad file found at open was moved to.
    virtual std::optional<std::filesystem::path> MovedAsidePath() const = 0;

protected:
    SettingsStore() = default;
};

}  // namespace Velmora::Platform
