#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The files of a save folder around the settings database: the folder itself, damaged files moved
// aside, and the backups folder with its rotating snapshots and kept logs.
namespace Velmora::Platform::SettingsFiles {

inline constexpr const char* kFileName = "settings.db";
inline constexpr const char* kBackupsFolder = "backups";
// Snapshots taken while playing, and copies kept before a start repaired a stored value.
inline constexpr const char* kBackupPrefix = "settings-";
inline constexpr const char* kBeforeRepairPrefix = "before-repair-";
// Copies of a -wal found at start, left by a run that did not end cleanly.
inline constexpr const char* kLeftLogPrefix = "left-wal-";

std::filesystem::path WithSuffix(std::filesystem::path path, const std::string& suffix);

// Creates the folder (and its parents) owner-only; throws naming the folder and the cause.
void CreateFolder(const std::filesystem::path& folder);
// Throws StoreError (not damage) when the database, its -wal or its -shm is something other than
// a file (a folder of that name, say): SQLite would fail on it, and it is not ours to move.
void CheckNothingInTheWay(const std::filesystem::path& file);
// Moves the file with its -wal and -shm to settings.db.corrupt-<time>[-N] beside it and returns
// the new name; throws naming both paths when it cannot (the file is then left where it was).
std::filesystem::path MoveAside(const std::filesystem::path& file);
// Renames, throwing StoreError (not damage) with both names and the cause.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);

// The backups folder of a save folder.
class BackupFolder {
public:
    explicit BackupFolder(std::filesystem::path folder) : _folder(std::move(folder)) {}
    const std::filesystem::path& Path() const { return _folder; }

    // Creates the folder when needed and returns a free name <prefix><YYYYMMDD-HHMMSS>-<NN><suffix>;
    // the names of one prefix sort in the order they were made.
    std::filesystem::path NewName(const std::string& prefix, const std::string& suffix) const;
    // The files of a prefix, newest first.
    std::vector<std::filesystem::path> Newest(const std::string& prefix) const;
    // Removes all but the newest `keep` files of a prefix; failures are only logged.
    void Prune(const std::string& prefix, std::size_t keep) const;
    // Copies the -wal of `file`, when there is a non-empty one, before anything opens the file.
    // Throws StoreError (not damage) when the copy cannot be made.
    void KeepLeftLog(const std::filesystem::path& file) const;

private:
    std::filesystem::path _folder;
};

// "14:05" for a name made by NewName, or the name itself when it has no time in it.
std::string TimeOfDayOf(const std::filesystem::path& made, const std::string& prefix);

}  // namespace Velmora::Platform::SettingsFiles
