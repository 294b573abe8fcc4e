/*
 * Opens saves that are damaged, blocked or hit by file errors, and checks what the store does with
 * them and with the files on disk. A table pairs a setup with its expected outcome; one test
 * builds each save in its own folder, records the bytes, opens it through a fault-injecting SQLite
 * VFS and compares. Further tests cover a disk that fills during play, the taking and pruning of
 * snapshots, and the copy made before a repair. Faults are switched by a rule on the VFS object,
 * which the setup sets and the test clears before it looks at the result.
 */
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "support/FaultVfs.h"
#include "support/TempFolder.h"

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;
using Testing::FaultVfs;
using Testing::FileCall;
using Testing::FileOp;

// Sends the file calls of a store through the fault VFS by its registered name. The tests that use
// it construct a FaultVfs before they open the store.
const SettingsStoreOptions kThroughFaults{.vfs = FaultVfs::kName};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written before the next step opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing folder gives an empty list and no exception, so callers can ask for backups before any
// exist. The result is sorted by name, and callers take back() as the newest, so the names must
// sort by age.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with(prefix)) {
            found.push_back(it->path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// A save folder and the faults of one case.
struct Save {
    fs::path folder;
    FaultVfs& faults;

    fs::path File() const { return folder / "settings.db"; }
    // SQLite keeps the write-ahead log beside the database under the same name plus "-wal", so
    // this path must follow File().
    fs::path Log() const { return folder / "settings.db-wal"; }
    fs::path Backups() const { return folder / "backups"; }

    // A save as the game leaves it at exit: the level written and a snapshot taken at close.
    void Played(int level) const { SettingsStore::Open(folder)->SetInt("Level", level); }
    void WithoutBackups() const { fs::remove_all(Backups()); }
};

enum class Outcome {
    Opens,     // the save opens as it is
    Refused,   // a clear error; every file stays as it was
    Restored,  // damaged: moved aside, the newest sound backup restored
    Fresh,     // damaged: moved aside, no usable backup, an empty save
};

// setUp runs before the open under test and may leave a fault rule in force for it. For Fresh,
// level must be 0, since the test compares it with what GetInt gives for a key that isn't there.
struct SaveFaultCase {
    const char* name;
    std::function<void(const Save&)> setUp;
    Outcome outcome;
    int level;                  // "Level" after opening (Opens, Restored)
    const char* cause = "";     // words the refusal must contain besides the path (Refused)
    bool keepsLeftLog = false;  // a copy of the -wal left by an unclean end is in the backups
};

// Gives the code for calls of one kind and SQLITE_OK for the rest, which lets them through. Rules
// chain it to fail two kinds of call with different codes.
int FailOn(const FileCall& call, FileOp op, int code) {
    return call.op == op ? code : SQLITE_OK;
}

const std::vector<SaveFaultCase> kSaveFaults = {
    {"a sound save", [](const Save& save) { save.Played(18); }, Outcome::Opens, 18},
    {"full disk at open",
     [](const Save& save) {
         save.Played(18);
         // Growing the shared-memory index of the log needs disk space too, so ShmMap fails along
         // with Write. The expected words are those of an I/O error, the family
         // SQLITE_IOERR_SHMSIZE belongs to, and not those of SQLITE_FULL.
         save.faults.SetRule([](const FileCall& call) {
             return call.op == FileOp::Write ? SQLITE_FULL
                                             : FailOn(call, FileOp::ShmMap, SQLITE_IOERR_SHMSIZE);
         });
     },
     Outcome::Refused, 0, "input/output error"},
    {"read-only folder",
     [](const Save& save) {
         save.Played(18);
         // A folder without write permission allows neither deleting nor opening for write, so
         // both calls fail.
         save.faults.SetRule([](const FileCall& call) {
             return call.op == FileOp::Delete ? SQLITE_IOERR_DELETE
                                              : FailOn(call, FileOp::Open, SQLITE_READONLY);
         });
     },
     Outcome::Refused, 0, "cannot be opened"},
    {"a folder in the way of the log",
     [](const Save& save) {
         save.Played(18);
         // Made after Played has closed its store, so the database itself is sound and the folder
         // at the log's path is the sole obstacle.
         fs::create_directory(save.Log());
     },
     Outcome::Refused, 0, "a folder is in the way"},
    {"a folder in place of the save", [](const Save& save) { fs::create_directories(save.File()); },
     Outcome::Refused, 0, "a folder is in the way"},
    {"unreadable file (permission)",
     [](const Save& save) {
         save.Played(18);
         save.faults.SetRule(
             [](const FileCall& call) { return FailOn(call, FileOp::Open, SQLITE_CANTOPEN); });
     },
     Outcome::Refused, 0, "cannot be opened"},
    {"unreadable file (read errors)",
     [](const Save& save) {
         save.Played(18);
         // Opening succeeds here and reading fails. The content can't be judged, so the save must
         // be refused and not moved aside as damaged.
         save.faults.SetRule(
             [](const FileCall& call) { return FailOn(call, FileOp::Read, SQLITE_IOERR_READ); });
     },
     Outcome::Refused, 0, "input/output error"},
    {"not a database, no backup", [](const Save& save) { WriteBytes(save.File(), std::string(5000, 'Z')); },
     Outcome::Fresh, 0},
    {"a 1-byte file", [](const Save& save) { WriteBytes(save.File(), "x"); }, Outcome::Fresh, 0},
    {"damaged -wal",
     [](const Save& save) {
         save.Played(18);
         // These bytes are no valid log header, so SQLite takes nothing from them, and level 18 is
         // already in the main file after the close. The save opens as it is, but a copy of the
         // log must be kept.
         WriteBytes(save.Log(), std::string(4096, '\x17'));
     },
     Outcome::Opens, 18, "", true},
    {"not a database, with backups",
     [](const Save& save) {
         save.Played(5);
         // Each Played leaves a snapshot at close, so there is one with level 5 and a newer one
         // with 9. The restore must choose 9.
         save.Played(9);
         WriteBytes(save.File(), std::string(5000, 'Z'));
     },
     Outcome::Restored, 9},
    {"damaged, and the newest backup too",
     [](const Save& save) {
         save.Played(5);
         save.Played(9);
         WriteBytes(save.File(), "x");
         // The newest snapshot, level 9, is spoiled as well, so the restore has to pass over it
         // and take the one with level 5.
         WriteBytes(FilesStartingWith(save.Backups(), "settings-").back(), "garbage");
     },
     Outcome::Restored, 5},
    {"damaged, every backup too",
     [](const Save& save) {
         save.Played(5);
         for (const fs::path& backup : FilesStartingWith(save.Backups(), "settings-"))
             WriteBytes(backup, "garbage");
         WriteBytes(save.File(), "x");
     },
     Outcome::Fresh, 0},
};

// Every file and folder with a digest of its bytes.
std::vector<std::pair<fs::path, std::size_t>> Snapshot(const fs::path& folder) {
    std::vector<std::pair<fs::path, std::size_t>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Folders get digest 0 but are still listed, so a folder that appears or vanishes also
        // counts as a change.
        files.emplace_back(entry.path(),
                           entry.is_regular_file() ? std::hash<std::string>{}(ReadBytes(entry.path())) : 0);
    }
    // Directory iteration has no fixed order, and without the sort two equal folders could compare
    // as different.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SaveFaultsTest, EachFaultHasItsOutcomeAndKeepsItsFiles) {
    // One VFS serves all cases and outlives every store opened through it. Within a case the store
    // is declared after the folder, so it closes before the folder is removed.
    FaultVfs faults;
    for (const SaveFaultCase& fault : kSaveFaults) {
        SCOPED_TRACE(fault.name);
        const Testing::TempFolder root("faults");
        const Save save{root.Path() / "save", faults};
        fs::create_directories(save.folder);
        fault.setUp(save);
        // Taken after the setup and before the open, because the open may move or replace these
        // files. The strings stay empty where there is no regular file, for example a folder at
        // that path.
        const auto before = Snapshot(save.folder);
        const std::string original = fs::is_regular_file(save.File()) ? ReadBytes(save.File()) : "";
        const std::string log = fs::is_regular_file(save.Log()) ? ReadBytes(save.Log()) : "";

        ::testing::internal::CaptureStderr();
        std::unique_ptr<SettingsStore> store;
        std::string refusal;
        try {
            store = SettingsStore::Open(save.folder, kThroughFaults);
        } catch (const std::runtime_error& error) {
            refusal = error.what();
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Lifts the faults before the checks, which read through the store, and keeps the rule out
        // of the next case.
        faults.SetRule({});

        if (fault.outcome == Outcome::Refused) {
            ASSERT_FALSE(store);
            EXPECT_NE(refusal.find(save.File().string()), std::string::npos) << refusal;
            EXPECT_NE(refusal.find(fault.cause), std::string::npos) << refusal;
            // A refusal may leave no trace: no moved file, no new backup, no changed byte.
            EXPECT_EQ(Snapshot(save.folder), before);
            continue;
        }
        ASSERT_TRUE(store) << refusal;
        if (fault.keepsLeftLog) {
            const auto kept = FilesStartingWith(save.Backups(), "left-wal-");
            ASSERT_EQ(kept.size(), 1u);
            EXPECT_EQ(ReadBytes(kept[0]), log);
        }
        const std::optional<SaveRecovery>& recovery = store->Recovery();
        if (fault.outcome == Outcome::Opens) {
            EXPECT_FALSE(recovery);
            EXPECT_EQ(store->GetInt("Level"), fault.level);
            continue;
        }
        ASSERT_TRUE(recovery);
        EXPECT_EQ(ReadBytes(recovery->damagedKeptAs), original);
        // The += works on a temporary copy of the path. A log that was there before must have
        // moved along with its database, and none may appear otherwise.
        EXPECT_EQ(fs::exists(fs::path(recovery->damagedKeptAs) += "-wal"), !log.empty());
        EXPECT_NE(said.find(recovery->damagedKeptAs.string()), std::string::npos) << said;
        EXPECT_EQ(recovery->restoredBackup.has_value(), fault.outcome == Outcome::Restored);
        EXPECT_EQ(store->GetInt("Level"), fault.level);
        if (recovery->restoredBackup) {
            EXPECT_EQ(recovery->backupTime.size(), 5u) << recovery->backupTime;
            EXPECT_NE(said.find("backup of " + recovery->backupTime), std::string::npos) << said;
        } else {
            EXPECT_NE(said.find("starts fresh"), std::string::npos) << said;
        }
    }
}

TEST(SaveFaultsTest, AFullDiskDuringPlayKeepsTheChangesAndRetriesUntilTheyLand) {
    FaultVfs faults;
    const Testing::TempFolder root("faults");
    const fs::path folder = root.Path() / "save";
    auto store = SettingsStore::Open(folder, kThroughFaults);
    store->SetInt("Level", 3);
    store->Commit();
    ASSERT_FALSE(store->AnyCommitFailed());

    faults.SetRule([](const FileCall& call) { return FailOn(call, FileOp::Write, SQLITE_FULL); });
    store->SetInt("Level", 17);
    // Three failed attempts at the same change must leave one pending entry, not three, and GetInt
    // must go on giving 17 from memory.
    for (int frame = 0; frame < 3; ++frame)
        store->Commit();
    EXPECT_TRUE(store->CommitFailing());
    EXPECT_EQ(store->PendingCount(), 1u);
    EXPECT_EQ(store->GetInt("Level"), 17);
    EXPECT_NE(store->LastCommitError().find("the disk is full"), std::string::npos)
        << store->LastCommitError();
    // A second store, opened past the faults while the first is still open, sees the last level
    // that was committed.
    EXPECT_EQ(SettingsStore::Open(folder)->GetInt("Level"), 3);

    faults.SetRule({});
    store->Commit();
    EXPECT_FALSE(store->CommitFailing());
    // CommitFailing follows the latest attempt and turns false again, while AnyCommitFailed
    // remembers the earlier failure.
    EXPECT_TRUE(store->AnyCommitFailed());
    EXPECT_EQ(store->PendingCount(), 0u);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(folder)->GetInt("Level"), 17);
}

TEST(SaveFaultsTest, SnapshotsAreTakenAtIntervalsAndAtCloseAndTheLastThreeKept) {
    const Testing::TempFolder root("backups");
    const fs::path folder = root.Path() / "save";
    const fs::path backups = folder / "backups";
    // The hour doesn't pass within the test, so the commit takes no snapshot and the one found
    // after reset comes from the close.
    auto store = SettingsStore::Open(folder, {.vfs = "", .backupInterval = std::chrono::hours(1)});
    store->SetInt("Level", 1);
    store->Commit();
    EXPECT_TRUE(FilesStartingWith(backups, "settings-").empty()) << "not before the interval";
    store.reset();
    ASSERT_EQ(FilesStartingWith(backups, "settings-").size(), 1u);
    for (int level = 2; level <= 5; ++level) {
        // With an interval of zero a commit is due for a snapshot at once. Together with the first
        // close, at least five are taken, so the count of three shows that old ones are removed.
        store = SettingsStore::Open(folder, {.vfs = "", .backupInterval = std::chrono::seconds(0)});
        store->SetInt("Level", level);
        store->Commit();
        store.reset();
    }
    const auto kept = FilesStartingWith(backups, "settings-");
    ASSERT_EQ(kept.size(), 3u);
    fs::create_directories(root.Path() / "newest");
    // Open takes a folder and looks for settings.db in it, so the snapshot is copied under that
    // name to be read. The newest must hold level 5.
    fs::copy_file(kept.back(), root.Path() / "newest" / "settings.db");
    EXPECT_EQ(SettingsStore::Open(root.Path() / "newest")->GetInt("Level"), 5);
    // The prefix would also match a log or a half-made file beside a snapshot, and the extension
    // check rules those out.
    for (const fs::path& backup : kept)
        EXPECT_EQ(backup.extension(), ".db") << backup;
}

TEST(SaveFaultsTest, ACopyBeforeRepairIsMadeOncePerOpenWithTheFileAsItIsOnDisk) {
    const Testing::TempFolder root("repair");
    const fs::path folder = root.Path() / "save";
    SettingsStore::Open(folder)->SetString("BusinessOwner Coins", "NaN");
    auto store = SettingsStore::Open(folder);
    // Left uncommitted on purpose: the copy must hold the "NaN" that is on disk and not the
    // pending "0".
    store->SetString("BusinessOwner Coins", "0");
    const auto copy = store->KeepCopyBeforeRepair();
    ASSERT_TRUE(copy);
    // A second request in the same open gives nothing, so the first copy stays the one from before
    // the repair.
    EXPECT_FALSE(store->KeepCopyBeforeRepair());
    store.reset();
    fs::copy_file(*copy, root.Path() / "settings.db");
    EXPECT_EQ(SettingsStore::Open(root.Path())->GetString("BusinessOwner Coins"), "NaN");
}

}  // namespace
}  // namespace Velmora::Platform
