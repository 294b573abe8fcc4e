/*
 * Declares a settings store that answers reads and takes changes by key, with the changes held in
 * _pending until they are written through the prepared statements. The constructor is private, so
 * an instance comes from SettingsStore, which is a friend. Commit failures are kept as state that
 * the caller can query, in a flag and a message, beside the result of any recovery. Copying is
 * deleted, so one object keeps its connection, statements and waiting changes to itself.
 */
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
#include "platform/SettingsStore.h"

namespace Velmora::Platform {

// The settings store on SQLite, <folder>/settings.db, with its snapshots in <folder>/backups;
// opened through SettingsStore::Open and SettingsStore::InMemory, which say what it does.
class SqliteSettingsStore final : public SettingsStore {
public:
    ~SqliteSettingsStore() override;

    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    float GetFloat(const std::string& key, float defaultValue) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void Commit() override;
    std::size_t PendingCount() const override;
    bool CommitFailing() const override { return _commitFailing; }
    // Rests on the message and not on _commitFailing, so a failure counts here only if its stored
    // text is not empty.
    bool AnyCommitFailed() const override { return !_lastCommitError.empty(); }
    // The reference is to the member itself, so it must not outlive the store, and its text
    // changes when the member does.
    const std::string& LastCommitError() const override { return _lastCommitError; }
    std::optional<std::filesystem::path> KeepCopyBeforeRepair() override;
    const std::filesystem::path& Path() const override;
    const std::optional<SaveRecovery>& Recovery() const override { return _recovery; }
    std::optional<std::filesystem::path> MovedAsidePath() const override;

private:
    using Database = SettingsDatabase::Database;
    using Statement = SettingsDatabase::Statement;
    using Value = SettingsDatabase::Value;
    using Values = SettingsDatabase::Values;
    using Clock = std::chrono::steady_clock;

    SqliteSettingsStore(Database db, std::filesystem::path path, const SettingsStoreOptions& options);

    friend class SettingsStore;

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
    // A key has at most one waiting change. An entry with an empty optional differs from no entry,
    // which means that nothing waits for that key.
    std::map<std::string, std::optional<Value>> _pending;  // empty optional: delete the key
    std::filesystem::path _path;
    SettingsStoreOptions _options;
    std::optional<SaveRecovery> _recovery;
    bool _commitFailing = false;
    std::string _lastCommitError;
    // On the steady clock, so a change of the system time does not stretch or shorten the interval
    // measured from it.
    Clock::time_point _lastBackup;
    bool _changedSinceBackup = false;
    bool _keptBeforeRepair = false;
};

}  // namespace Velmora::Platform
