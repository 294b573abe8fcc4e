/*
 * Keeps settings in memory and makes them durable in a SQLite file. Opening probes an existing
 * save, sets a damaged one aside in favour of a backup, then loads the values into `_values`.
 * Setters change that map at once and note the same change in `_pending`, which Commit writes in
 * one transaction and clears once that has succeeded. Snapshots of the live database go to the
 * backups folder from Commit when the interval has passed, and from the destructor.
 */
#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <iostream>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

#include "platform/Log.h"
#include "platform/SettingsFiles.h"

namespace Velmora::Platform {

namespace {

namespace fs = std::filesystem;
using SettingsDatabase::Database;
using SettingsDatabase::StoreError;
using SettingsDatabase::Value;
using SettingsFiles::BackupFolder;

// Kept apart from `backupsKept`: copies made before a repair have their own prefix and are pruned
// on their own.
constexpr std::size_t kCopiesBeforeRepairKept = 3;

// Does not follow links, so a dangling symlink counts as present. A path that cannot be examined
// counts as present too, since that gives a type other than not_found.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Makes `target` a copy of the sound database `source`, through a temporary name, so that a
// failure never leaves half a file under the target's name.
void CopyDatabase(sqlite3* source, const fs::path& target) {
    const fs::path temporary = SettingsFiles::WithSuffix(target, ".tmp");
    std::error_code ignored;
    // Clears what an interrupted copy may have left under the temporary name.
    fs::remove(temporary, ignored);
    try {
        SettingsDatabase::SnapshotInto(source, temporary);
        // The rename comes last, so the target's name appears once the snapshot is complete.
        SettingsFiles::Rename(temporary, target);
    } catch (...) {
        // Uses the error_code form, so a failed removal does not replace the exception about to be
        // rethrown.
        fs::remove(temporary, ignored);
        throw;
    }
}

// Restores the newest backup that is a sound save; skips damaged ones. Trouble reading one
// propagates: the damaged save is already aside, and a fresh start must not hide a good backup.
SaveRecovery Recover(const fs::path& file, const std::string& reason, const BackupFolder& backups,
                     const std::string& vfs) {
    // The move happens in this initialiser, before a backup is looked at, so the save's name is
    // free when CopyDatabase renames onto it.
    SaveRecovery recovery{reason, SettingsFiles::MoveAside(file), std::nullopt, ""};
    for (const fs::path& backup : backups.Newest(SettingsFiles::kBackupPrefix)) {
        try {
            if (!SettingsDatabase::Probe(backup, vfs)) {
                continue;
            }
            // The temporary connection lives until the end of the full expression, so the raw
            // handle stays valid for the whole copy.
            CopyDatabase(SettingsDatabase::Connect(backup, SQLITE_OPEN_READONLY, vfs).get(), file);
        } catch (const StoreError& error) {
            if (!error.Damaged()) {
                throw;
            }
            Log::Get()->warn("settings store: the backup {} cannot be used either: {}", backup, error.what());
            continue;
        }
        // Set after the copy has succeeded, so a filled `restoredBackup` means that the save's
        // name holds that backup.
        recovery.restoredBackup = backup;
        recovery.backupTime = SettingsFiles::TimeOfDayOf(backup, SettingsFiles::kBackupPrefix);
        return recovery;
    }
    // Reached when no backup could be used; `restoredBackup` stays empty, which Report takes as a
    // fresh start.
    return recovery;
}

// Tells the same story twice, to the log and to stderr. Open calls it after the store has been
// built, so a restored or fresh save is not announced before it could be opened.
void Report(const fs::path& file, const SaveRecovery& recovery) {
    if (recovery.restoredBackup) {
        Log::Get()->error("settings file {} is damaged: {}; kept it as {} and restored the backup {}", file,
                          recovery.reason, recovery.damagedKeptAs, *recovery.restoredBackup);
        std::cerr << "Tollbrook Post found its save at " << file.string() << " damaged (" << recovery.reason
                  << ").\nThat file was kept, unchanged, as " << recovery.damagedKeptAs.string()
                  << ", and the backup of " << recovery.backupTime << " ("
                  << recovery.restoredBackup->string() << ") was restored.\n";
        return;
    }
    Log::Get()->error("settings file {} is damaged: {}; kept it as {}; no usable backup, started fresh", file,
                      recovery.reason, recovery.damagedKeptAs);
    std::cerr << "Tollbrook Post found its save at " << file.string() << " damaged (" << recovery.reason
              << ").\nThat file was kept, unchanged, as " << recovery.damagedKeptAs.string()
              << "; there is no usable backup, so the game starts fresh.\n";
}

// A read-only look at a WAL database leaves an empty -wal and a -shm behind; when the start is
// refused, those that were not there before go again, so that every file is as it was.
class SideFiles {
public:
    // Records what exists at construction, so build it before the first connection to the file.
    explicit SideFiles(const fs::path& file) : _file(file) {
        for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
            _existed[i] = Exists(SettingsFiles::WithSuffix(file, kSuffixes[i]));
        }
    }
    void RemoveNew() const {
        for (std::size_t i = 0; i < kSuffixes.size(); ++i) {
            std::error_code ignored;
            if (!_existed[i]) {
                fs::remove(SettingsFiles::WithSuffix(_file, kSuffixes[i]), ignored);
            }
        }
    }

private:
    static constexpr std::array<const char*, 2> kSuffixes = {"-wal", "-shm"};
    fs::path _file;
    // Entry i belongs to `kSuffixes[i]`.
    std::array<bool, 2> _existed{};
};

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* f = std::get_if<float>(&a)) {
        // Compares bits, not numbers. 0.0 and -0.0 compare equal with == but have different bits,
        // so that change is written; NaN never equals itself with ==, yet the same NaN set again
        // counts as unchanged and is not committed each frame.
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

// The inner try turns damage into a recovery and lets other store errors pass; the outer one turns
// a StoreError from the probe, the opening or the constructor into a runtime_error that names the
// file.
std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& folder,
                                                   const SettingsStoreOptions& options) {
    SettingsFiles::CreateFolder(folder);
    const fs::path file = folder / SettingsFiles::kFileName;
    const BackupFolder backups(folder / SettingsFiles::kBackupsFolder);
    std::optional<SaveRecovery> recovery;
    // Must come before the calls below that look at the save, because a read-only look can already
    // create the side files.
    const SideFiles sideFiles(file);
    try {
        SettingsFiles::CheckNothingInTheWay(file);
        // Runs before the file is opened, while the log is still as the last run left it.
        backups.KeepLeftLog(file);
        if (Exists(file)) {
            try {
                SettingsDatabase::Probe(file, options.vfs);
            } catch (const StoreError& error) {
                if (!error.Damaged()) {
                    throw;
                }
                // Afterwards the save's name holds either a restored backup or nothing, and the
                // opening below handles both.
                recovery = Recover(file, error.what(), backups, options.vfs);
            }
        }
        // The constructor is private, so make_unique cannot be used here.
        auto store = std::unique_ptr<SettingsStore>(
            new SettingsStore(SettingsDatabase::OpenForWriting(file, options.vfs), file, options));
        if (recovery) {
            Report(file, *recovery);
        }
        // Moved after Report has read it.
        store->_recovery = std::move(recovery);
        return store;
    } catch (const StoreError& error) {
        // After a recovery the record of side files describes the file that was moved away, not
        // the one now under this name, so nothing is removed.
        if (!recovery) {
            sideFiles.RemoveNew();
        }
        throw std::runtime_error(
            fmt::format("cannot open the save {}: {}. {}", file, error.what(),
                        recovery ? "The damaged file was kept as " + recovery->damagedKeptAs.string() + "."
                                 : "Every file was left as it was."));
    }
}

// The empty path marks a store without a file; TakeBackup and KeepCopyBeforeRepair check for it
// and do nothing.
std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(SettingsDatabase::OpenForWriting(":memory:", ""), {}, SettingsStoreOptions{}));
}

// Members are initialised in declaration order, so `_db` is alive when the statements are prepared
// on it. The settings table must exist by then, because preparing the upsert needs it.
// `_lastBackup` starts at now, so the first backup falls due one interval after opening.
SettingsStore::SettingsStore(Database db, std::filesystem::path path, const SettingsStoreOptions& options)
    : _db(std::move(db)),
      _begin(SettingsDatabase::Prepare(_db.get(), "BEGIN IMMEDIATE")),
      _commit(SettingsDatabase::Prepare(_db.get(), "COMMIT")),
      _rollback(SettingsDatabase::Prepare(_db.get(), "ROLLBACK")),
      _upsert(SettingsDatabase::Prepare(
          _db.get(),
          "INSERT OR REPLACE INTO settings(key, kind, int_value, real_value, text_value) "
          "VALUES(?1, ?2, ?3, ?4, ?5)")),
      _delete(SettingsDatabase::Prepare(_db.get(), "DELETE FROM settings WHERE key = ?1")),
      _values(SettingsDatabase::LoadAll(_db.get())),
      _path(std::move(path)),
      _options(options),
      _lastBackup(Clock::now()) {}

// Commits first, so that the closing backup holds the last changes. If that Commit took a backup
// itself, the flag is clear and no second one follows; while commits fail, none is taken.
SettingsStore::~SettingsStore() {
    Commit();
    if (_changedSinceBackup && !_commitFailing) {
        TakeBackup();
    }
}

bool SettingsStore::HasKey(const std::string& key) const {
    return _values.contains(key);
}

// Reads memory alone, so uncommitted values are visible. Kinds are not converted: after
// SetInt("a", 1), GetFloat("a", 2.0f) answers 2.0.
template <class T>
T SettingsStore::GetAs(const std::string& key, const T& defaultValue) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    return GetAs<std::int32_t>(key, defaultValue);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return GetAs<float>(key, defaultValue);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return GetAs<std::string>(key, defaultValue);
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Put(key, static_cast<std::int32_t>(value));
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

// Writing a value a key already holds changes nothing, so a frame that sets the same values again
// commits nothing.
void SettingsStore::Put(const std::string& key, Value value) {
    const auto found = _values.find(key);
    if (found != _values.end() && SameValue(found->second, value)) {
        return;
    }
    // Copies here and moves on the next line; the other order would store a moved-from text in
    // `_values`.
    _values.insert_or_assign(key, value);
    // Replaces an earlier pending change of the key, so several sets between two commits write one
    // row, with the last value.
    _pending.insert_or_assign(key, std::move(value));
    ++_changes;
}

// An empty optional in `_pending` stands for a row to delete, and a later Set of the key replaces
// it. An absent key leaves nothing to write and does not move the change count.
void SettingsStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) {
        _pending.insert_or_assign(key, std::nullopt);
        ++_changes;
    }
}

void SettingsStore::Commit() {
    if (!_pending.empty()) {
        try {
            WritePending();
        } catch (const StoreError& error) {
            // Stepped directly and its result ignored: when BEGIN itself failed there is no
            // transaction to roll back, and that second error must not hide the first.
            sqlite3_step(_rollback.get());
            sqlite3_reset(_rollback.get());
            // Logs the first failure of a streak, since a Commit per frame would otherwise repeat
            // the line each frame.
            if (!_commitFailing) {
                Log::Get()->error("settings could not be saved to {}: {}; trying again every frame", _path,
                                  error.what());
            }
            _commitFailing = true;
            // Stays set after a later success, which is what AnyCommitFailed relies on.
            _lastCommitError = fmt::format("the save {} cannot be written: {}", _path, error.what());
            // Leaves `_pending` whole for the next attempt and skips the backup.
            return;
        }
        if (_commitFailing) {
            Log::Get()->info("settings are saved to {} again", _path);
        }
        _commitFailing = false;
        _changedSinceBackup = true;
        _pending.clear();
    }
    // Stands outside the pending check, so a quiet frame can still take a due backup: with a
    // five-minute interval, a change committed at minute four is copied by the first Commit after
    // minute five.
    if (_changedSinceBackup && Clock::now() - _lastBackup >= _options.backupInterval) {
        TakeBackup();
    }
}

// An exception leaves the transaction open; the caller, Commit, rolls it back.
void SettingsStore::WritePending() {
    SettingsDatabase::Run(_begin.get());
    for (const auto& [key, change] : _pending) {
        WriteOne(key, change);
    }
    SettingsDatabase::Run(_commit.get());
}

void SettingsStore::WriteOne(const std::string& key, const std::optional<Value>& change) {
    sqlite3_stmt* statement = change ? _upsert.get() : _delete.get();
    // SQLITE_STATIC makes SQLite use the key's own bytes without copying. They belong to
    // `_pending`, which stays unchanged until the statement has run.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!change) {
        SettingsDatabase::Run(statement);
        return;
    }
    // The variant's index is the stored kind; after it, one of ?3, ?4 and ?5 is bound to match.
    sqlite3_bind_int(statement, 2, static_cast<int>(change->index()));
    if (const auto* number = std::get_if<std::int32_t>(&*change)) {
        sqlite3_bind_int(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&*change)) {
        // Widening a float to double is exact, so no precision is lost.
        sqlite3_bind_double(statement, 4, static_cast<double>(*real));
    } else {
        const std::string& text = std::get<std::string>(*change);
        sqlite3_bind_text(statement, 5, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    SettingsDatabase::Run(statement);
}

// A failed snapshot only costs a backup: the save itself is sound, so it is logged and tried again
// after the next interval.
void SettingsStore::TakeBackup() {
    // Set before the attempt, so a failing backup is not tried again on the next frame.
    _lastBackup = Clock::now();
    _changedSinceBackup = false;
    if (_path.empty()) {
        return;
    }
    const BackupFolder backups(_path.parent_path() / SettingsFiles::kBackupsFolder);
    try {
        CopyDatabase(_db.get(), backups.NewName(SettingsFiles::kBackupPrefix, ".db"));
        // Pruning follows a successful copy; a failed one throws past it and costs no older
        // backup.
        backups.Prune(SettingsFiles::kBackupPrefix, _options.backupsKept);
    } catch (const std::exception& error) {
        Log::Get()->warn("settings store: no backup of {} this time: {}", _path, error.what());
    }
}

std::optional<std::filesystem::path> SettingsStore::KeepCopyBeforeRepair() {
    if (_path.empty() || _keptBeforeRepair) {
        return std::nullopt;
    }
    // Set before the attempt, so a failed copy also uses up the one try.
    _keptBeforeRepair = true;
    const BackupFolder backups(_path.parent_path() / SettingsFiles::kBackupsFolder);
    try {
        const fs::path copy = backups.NewName(SettingsFiles::kBeforeRepairPrefix, ".db");
        // Copies the database, so changes still in `_pending` are not part of the copy.
        CopyDatabase(_db.get(), copy);
        backups.Prune(SettingsFiles::kBeforeRepairPrefix, kCopiesBeforeRepairKept);
        return copy;
    } catch (const std::exception& error) {
        Log::Get()->warn("settings store: cannot keep a copy of {} before repairing it: {}", _path,
                         error.what());
        return std::nullopt;
    }
}

// Counts keys, not calls: three sets of one key between commits count once.
std::size_t SettingsStore::PendingCount() const {
    return _pending.size();
}

const std::filesystem::path& SettingsStore::Path() const {
    return _path;
}

std::optional<std::filesystem::path> SettingsStore::MovedAsidePath() const {
    if (!_recovery) {
        return std::nullopt;
    }
    return _recovery->damagedKeptAs;
}

}  // namespace Velmora::Platform
