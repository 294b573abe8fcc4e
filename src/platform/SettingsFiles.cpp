/*
 * Handles the files around the settings database: it makes the save folder, moves a database aside
 * together with its side files, and keeps numbered copies in a backups folder. File names carry
 * all the bookkeeping: a time stamp and a counter give both uniqueness and age, so listing,
 * pruning and showing a time of day work from the name alone. Failures to rename or to copy a log
 * are thrown as StoreError without the damage mark, while failures to prune are only logged.
 */
#include "platform/SettingsFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>
#include <fmt/std.h>

#include "platform/Log.h"
#include "platform/SettingsDatabase.h"

namespace Velmora::Platform::SettingsFiles {

namespace {

namespace fs = std::filesystem;
using SettingsDatabase::StoreError;

constexpr std::size_t kLeftLogsKept = 3;
constexpr int kNamesPerSecond = 100;

// The false says the database itself is not damaged, so a caller can tell this from a file that
// may be moved aside.
StoreError Trouble(const std::string& what) {
    return StoreError(what, false);
}

// Looks at the name itself without following links, so a dangling link counts as taken. So does a
// path that cannot be examined, since only a definite "not found" frees a name.
bool Taken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The first name settings.db.corrupt-<time>[-N] under which neither the file nor its -wal/-shm
// exists, so that nothing kept aside earlier is ever overwritten.
fs::path FreeAsideName(const fs::path& file) {
    const std::string base = ".corrupt-" + TimeStamp();
    for (int n = 0;; ++n) {
        const fs::path candidate = WithSuffix(file, n == 0 ? base : fmt::format("{}-{}", base, n));
        if (!Taken(candidate) && !Taken(WithSuffix(candidate, "-wal")) &&
            !Taken(WithSuffix(candidate, "-shm"))) {
            return candidate;
        }
    }
}

}  // namespace

// Appends to the last name with no separator, so "settings.db" and "-wal" give "settings.db-wal".
fs::path WithSuffix(fs::path path, const std::string& suffix) {
    path += suffix;
    return path;
}

void CreateFolder(const fs::path& folder) {
    std::error_code error;
    if (folder.has_parent_path()) {
        fs::create_directories(folder.parent_path(), error);
    }
    // mkdir with the mode itself, so the save folder is never readable by others, not even briefly.
    if (!error && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
    }
    if (error || !fs::is_directory(folder)) {
        throw std::runtime_error(fmt::format("cannot create the save folder {}: {}", folder,
                                             error ? error.message() : "a file of that name is in the way"));
    }
}

void CheckNothingInTheWay(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path path = WithSuffix(file, suffix);
        std::error_code error;
        // Follows links, so a link to a regular file passes. A path whose status cannot be read is
        // neither missing nor regular, and throws.
        const fs::file_type type = fs::status(path, error).type();
        if (type != fs::file_type::not_found && type != fs::file_type::regular) {
            throw Trouble(fmt::format(
                "{} is in the way at {}; it must be a file or nothing",
                type == fs::file_type::directory ? "a folder" : "something that is not a file", path));
        }
    }
}

void Rename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) {
        throw Trouble(fmt::format("cannot rename {} to {}: {}", from, to, error.message()));
    }
}

// The database goes first, so if that rename fails nothing has moved. The side files take the same
// new base name, which keeps them paired with their database and stops a new one at the old path
// from meeting a foreign log.
fs::path MoveAside(const fs::path& file) {
    const fs::path aside = FreeAsideName(file);
    Rename(file, aside);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (Taken(WithSuffix(file, suffix))) {
            Rename(WithSuffix(file, suffix), WithSuffix(aside, suffix));
        }
    }
    return aside;
}

// Only picks a name and creates no file, so a second call within the same second returns the same
// name unless the first has been used.
fs::path BackupFolder::NewName(const std::string& prefix, const std::string& suffix) const {
    CreateFolder(_folder);
    const std::string stamp = TimeStamp();
    const auto name = [&](int n) { return _folder / fmt::format("{}{}-{:02}{}", prefix, stamp, n, suffix); };
    // After the newest of this second, never in a gap that pruning left, so that names keep their order.
    int next = 0;
    // Runs through the whole range instead of stopping at the first free number: with 00 pruned
    // and 01 and 02 present, the result is 03.
    for (int n = 0; n < kNamesPerSecond; ++n) {
        if (Taken(name(n))) {
            next = n + 1;
        }
    }
    return name(next);
}

std::vector<fs::path> BackupFolder::Newest(const std::string& prefix) const {
    std::vector<fs::path> found;
    std::error_code error;
    // A missing or unreadable folder ends the loop at once and gives an empty list.
    for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Names ending in .tmp are not listed, so Prune neither counts nor removes them.
        if (name.starts_with(prefix) && !name.ends_with(".tmp")) {
            found.push_back(it->path());
        }
    }
    // Within one prefix the stamp and counter have fixed places, so descending name order puts the
    // newest first; file times are not consulted.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) { return a > b; });
    return found;
}

void BackupFolder::Prune(const std::string& prefix, std::size_t keep) const {
    const std::vector<fs::path> files = Newest(prefix);
    // With five files and keep at 3, indexes 3 and 4 are removed; with three or fewer the loop
    // does not run.
    for (std::size_t i = keep; i < files.size(); ++i) {
        std::error_code error;
        fs::remove(files[i], error);
        if (error) {
            Log::Get()->warn("settings store: cannot remove the old backup {}: {}", files[i],
                             error.message());
        }
    }
}

void BackupFolder::KeepLeftLog(const fs::path& file) const {
    const fs::path log = WithSuffix(file, "-wal");
    std::error_code error;
    // The size call reports failure through error, not through a zero, hence the last test.
    if (!fs::is_regular_file(log, error) || fs::file_size(log, error) == 0 || error) {
        return;
    }
    const fs::path copy = NewName(kLeftLogPrefix, ".db-wal");
    fs::copy_file(log, copy, error);
    if (error) {
        std::error_code ignored;
        // Removes a partial copy, so that it is not later listed as a kept log.
        fs::remove(copy, ignored);
        throw Trouble(
            fmt::format("cannot keep a copy of the log {} left by a run that did not end cleanly, as {}: {}",
                        log, copy, error.message()));
    }
    Log::Get()->info("settings store: the last run did not end cleanly; kept a copy of its log as {}", copy);
    // Pruned only after the copy succeeded, so the new copy is among those kept.
    Prune(kLeftLogPrefix, kLeftLogsKept);
}

std::string TimeOfDayOf(const fs::path& made, const std::string& prefix) {
    // For the prefix "settings-", 9 characters long, the hours start at 18; "1405" there gives
    // "14:05".
    const std::string name = made.filename().string();
    // <prefix>YYYYMMDD-HHMMSS-NN...: the hours and minutes follow the date and its dash.
    const std::size_t at = prefix.size() + 9;
    if (!name.starts_with(prefix) || name.size() < at + 4) {
        return name;
    }
    return name.substr(at, 2) + ":" + name.substr(at + 2, 2);
}

}  // namespace Velmora::Platform::SettingsFiles
