/*
 * Runs the game on saves that hold absurd values, on a disk that fills up and on a damaged file,
 * and checks that it keeps playing and tells the player and the caller about the trouble. File
 * faults come from a FaultVfs whose rule looks at a file call and answers with an SQLite result
 * code. The game's settings store is pointed at it by name through its options. The tests then
 * compare what the status view shows, what the state dump holds and what the game or the simulator
 * reports at the end.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "app/Simulator.h"
#include "app/StateDump.h"
#include "conveyor/PostSubject.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "support/FaultVfs.h"
#include "support/TempFolder.h"
#include "ui/SaveStatusView.h"

namespace Velmora {
namespace {

namespace fs = std::filesystem;
using Testing::FaultVfs;
using Testing::FileCall;
using Testing::FileOp;

// The name is the only link between the store and the fault layer, so each test creates its
// FaultVfs before the game and keeps it until the game is gone.
const Platform::SettingsStoreOptions kThroughFaults{.vfs = FaultVfs::kName};

App::GameOptions Options(const fs::path& saveDir) {
    return {saveDir, fs::path(TOLLBROOK_DATA_DIR), 7, true, std::nullopt, kThroughFaults};
}

constexpr int kWritesBeforeTheDiskFills = 4;

// Only writes fail; other calls succeed, so the game can still open and read its save.
int FullDisk(const FileCall& call) {
    return call.op == FileOp::Write ? SQLITE_FULL : SQLITE_OK;
}

struct StoredFault {
    const char* name;
    std::function<void(Platform::SettingsStore&)> store;
};

// The values are numbers out of range, text that is not a plain whole number, and sizes at the
// limit: 1 << 20 makes 1048576 nines, and a level at the maximum int would overflow if one were
// added to it.
const std::vector<StoredFault> kStoredFaults = {
    {"Level -1", [](Platform::SettingsStore& s) { s.SetInt("Level", -1); }},
    {"coins NaN", [](Platform::SettingsStore& s) { s.SetString("BusinessOwner Coins", "NaN"); }},
    {"coins 1e9", [](Platform::SettingsStore& s) { s.SetString("BusinessOwner Coins", "1e9"); }},
    {"coins +5", [](Platform::SettingsStore& s) { s.SetString("BusinessOwner Coins", "+5"); }},
    {"a megabyte of coins",
     [](Platform::SettingsStore& s) { s.SetString("BusinessOwner Coins", std::string(1 << 20, '9')); }},
    {"LevelProgress +inf",
     [](Platform::SettingsStore& s) { s.SetFloat("LevelProgress", std::numeric_limits<float>::infinity()); }},
    {"Level at the end of the integers",
     [](Platform::SettingsStore& s) { s.SetInt("Level", std::numeric_limits<int>::max()); }},
};

TEST(SaveRunTest, NoStoredValueKeepsTheGameFromStartingAndPlaying) {
    for (const StoredFault& fault : kStoredFaults) {
        SCOPED_TRACE(fault.name);
        FaultVfs faults;
        const Testing::TempFolder folder("stored-run");
        fault.store(*Platform::SettingsStore::Open(folder.Path()));
        Platform::NullBackend backend;
        App::Game game(backend, Options(folder.Path()));
        game.RunFrames(600);
        const nlohmann::ordered_json state = App::DumpState(game.GetWorld());
        EXPECT_TRUE(state["loaded"].get<bool>());
        EXPECT_GE(state["level"].get<int>(), 1);
        EXPECT_GE(state["coins"].get<std::int64_t>(), 0);
        // A loaded state alone could still be a standstill; parcels in the world show that the
        // game really plays.
        EXPECT_FALSE(game.GetWorld().FindComponents<Engine::PostSubject>().empty()) << "parcels are made";
        game.Finish();
        EXPECT_FALSE(game.SaveFailed());
    }
}

TEST(SaveRunTest, TheStateDumpSaysWhenNoLocationHasLoadedYet) {
    FaultVfs faults;
    const Testing::TempFolder folder("dump");
    Platform::NullBackend backend;
    App::Game game(backend, Options(folder.Path()));
    // Taken before the first frame: the constructor alone loads no location, and the dump has to
    // say so with location 0.
    const nlohmann::ordered_json before = App::DumpState(game.GetWorld());
    EXPECT_FALSE(before["loaded"].get<bool>());
    EXPECT_EQ(before["location"], 0);
    game.RunFrames(60);
    const nlohmann::ordered_json after = App::DumpState(game.GetWorld());
    EXPECT_TRUE(after["loaded"].get<bool>());
    EXPECT_EQ(after["location"], 1);
    for (const char* key : {"level", "progress", "coins", "upgradeLevels", "offices"})
        EXPECT_TRUE(after.contains(key)) << key;
}

Engine::SaveStatusView& StatusOf(App::Game& game) {
    auto* view = game.GetWorld().FindComponent<Engine::SaveStatusView>();
    // Throwing ends the test with a clear message, where a null reference would bring down the
    // whole test program.
    if (view == nullptr) {
        throw std::logic_error("the game has no save status view");
    }
    return *view;
}

TEST(SaveRunTest, AFullDiskShowsTheBannerWhileItLastsAndTheRunReportsIt) {
    FaultVfs faults;
    const Testing::TempFolder folder("full");
    Platform::NullBackend backend;
    App::Game game(backend, Options(folder.Path()));
    game.RunFrames(60);
    EXPECT_FALSE(StatusOf(game).BannerShown());
    faults.SetRule(FullDisk);
    // Changes a value so that there is something to commit; the frames that follow then run into
    // the full disk.
    game.Settings().SetInt("Level", 2);
    game.RunFrames(2);
    EXPECT_TRUE(StatusOf(game).BannerShown());
    EXPECT_TRUE(game.Settings().CommitFailing());
    // An empty rule takes the fault away, and the next frames can commit what was held back.
    faults.SetRule({});
    game.RunFrames(2);
    EXPECT_FALSE(StatusOf(game).BannerShown());
    game.Finish();
    // The two answers differ on purpose: SaveFailed remembers that a commit failed at some time in
    // the run, while EverythingSaved tells how it stands at the end.
    EXPECT_TRUE(game.SaveFailed());
    EXPECT_TRUE(game.EverythingSaved());
    EXPECT_NE(game.SaveProblem().find("the disk is full"), std::string::npos) << game.SaveProblem();
}

TEST(SaveRunTest, ASimulationOnAFullDiskSaysItsStateIsNotOnDisk) {
    FaultVfs faults;
    int writes = 0;
    // The start writes its first frames; then the disk is full for good.
    faults.SetRule([&writes](const FileCall& call) {
        // Counts only writes to SQLite's write-ahead log. The && below stops at other calls before
        // ++writes, so they neither fail nor use up the allowance: log writes one to four succeed,
        // and the fifth and later ones return SQLITE_FULL.
        const bool log = call.op == FileOp::Write && call.path.ends_with("-wal");
        return log && ++writes > kWritesBeforeTheDiskFills ? SQLITE_FULL : SQLITE_OK;
    });
    App::SimOptions options;
    options.seconds = 30.0;
    options.dataDir = TOLLBROOK_DATA_DIR;
    options.settings = kThroughFaults;
    const App::SimReport report = App::RunSimulation(options);
    EXPECT_FALSE(report.saved);
    EXPECT_NE(report.saveProblem.find("the disk is full"), std::string::npos) << report.saveProblem;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before anyone opens it. Opening it this way also drops the old content.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(SaveRunTest, ADamagedSaveIsRestoredFromItsBackupAndThePlayerIsTold) {
    FaultVfs faults;
    const Testing::TempFolder folder("restore");
    Platform::SettingsStore::Open(folder.Path())->SetString("BusinessOwner Coins", "777");
    // Overwrites the save itself, so the 777 coins expected below can come only from the backup.
    WriteBytes(folder.Path() / "settings.db", "not a save");
    ::testing::internal::CaptureStderr();
    Platform::NullBackend backend;
    App::Game game(backend, Options(folder.Path()));
    ::testing::internal::GetCapturedStderr();
    game.RunFrames(60);
    const std::string notice = StatusOf(game).Notice();
    // rfind with position 0 tests for a prefix: the notice has to begin with this sentence, and
    // the time of the backup after it is left open.
    EXPECT_EQ(notice.rfind("Your save was damaged; restored the backup of ", 0), 0u) << notice;
    EXPECT_NE(notice.find("settings.db.corrupt-"), std::string::npos) << notice;
    EXPECT_EQ(App::DumpState(game.GetWorld())["coins"], 777);
    StatusOf(game).CloseNotice();
    EXPECT_FALSE(StatusOf(game).NoticeShown());
}

}  // namespace
}  // namespace Velmora
