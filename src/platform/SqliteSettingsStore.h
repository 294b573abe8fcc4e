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

#include "platform/SettingsStore.h"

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

// The settings store on SQLite: <folder>/settings.db. Opened through SettingsStore::Open and
// SettingsStore::InMemory (which say what happens to a file that is not a sound store).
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
    const std::filesystem::path& Path() const override;
    std::optional<std::filesystem::path> MovedAsidePath() const override;

private:
    using Database = SettingsStoreDetail::Database;
    using Statement = SettingsStoreDetail::Statement;
    using Value = SettingsStoreDetail::Value;
    using Values = SettingsStoreDetail::Values;

    SqliteSettingsStore(Database db, Values values, std::filesystem::path path,
                        std::optional<std::filesystem::path> movedAsidePath);

    friend class SettingsStore;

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
