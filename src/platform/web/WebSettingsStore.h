#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/SettingsStore.h"

namespace Velmora::Platform {

// The settings store in the browser, on IndexedDB: one database per save folder ("tollbrook:" and
// the folder), one record per key. The browser reads a database only asynchronously, so the page
// loads it (Load) before the game starts; SettingsStore::Open then hands out what was read.
// Each Commit writes the pending changes in one IndexedDB transaction, so a reload never sees
// half a frame. Browsers abort the transactions still open when a tab is closed, so each commit
// also notes its changes in a journal in localStorage ("<name>:journal"), which is written at
// once and dropped when the transaction completes; the next load takes what is left in it. A
// closed tab thus loses nothing that a frame committed. A damaged journal is kept aside as
// "<name>:journal.corrupt-YYYYMMDD-HHMMSS" and not used. A database that holds a
// record we did not write, or that another version made, is reported, copied whole to a new
// database named "<name>.corrupt-YYYYMMDD-HHMMSS", and an empty store starts (Recovery() tells).
// A transaction that fails is logged and its changes go again with the next commit.
class WebSettingsStore final : public SettingsStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;
    using Values = std::unordered_map<std::string, Value>;

    // Reads the database of `folder` (deleting it first when `fresh`), then calls `ready`.
    static void Load(const std::filesystem::path& folder, bool fresh, std::function<void()> ready);
    // The name of the database behind a save folder.
    static std::string DatabaseName(const std::filesystem::path& folder);

    WebSettingsStore(std::string database, Values values, std::optional<SaveRecovery> recovery);
    ~WebSettingsStore() override;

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
    // The browser answers a transaction later: these tell of the transactions answered so far.
    bool CommitFailing() const override;
    bool AnyCommitFailed() const override;
    const std::string& LastCommitError() const override;
    // The browser keeps no backups to copy into: nothing is copied.
    std::optional<std::filesystem::path> KeepCopyBeforeRepair() override { return std::nullopt; }
    const std::filesystem::path& Path() const override;
    const std::optional<SaveRecovery>& Recovery() const override { return _recovery; }
    std::optional<std::filesystem::path> MovedAsidePath() const override;

private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    void Put(const std::string& key, Value value);

    std::string _database;  // empty: in memory only
    std::filesystem::path _path;
    Values _values;
    std::map<std::string, std::optional<Value>> _pending;  // empty optional: delete the key
    std::optional<SaveRecovery> _recovery;
    mutable std::string _lastCommitError;
};

}  // namespace Velmora::Platform
