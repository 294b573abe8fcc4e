/*
 * Checks that the settings store gives back exactly what was written, across reopens, failed
 * commits, killed processes and damaged files. Tests on disk work in a temporary folder of their
 * own: they write through one store, close it or open a second one beside it, and read back to see
 * what really reached the file. Set calls are held as pending until Commit or the closing of the
 * store, and many checks rest on that difference. The crash test forks a writer that reports its
 * commits through a pipe and is then killed.
 */
#include "platform/SettingsStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Velmora::Platform {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the six X in place, so it needs a writable buffer, and the string then
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "tollbrook-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        // Not created here: making the folder is part of what Open is tested for.
        _folder = _root / "save";
    }
    void TearDown() override { fs::remove_all(_root); }

    fs::path File() const { return _folder / "settings.db"; }

    fs::path _root;
    fs::path _folder;
};

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Creates the file if it is missing and can run several statements from one string. It returns
// void because ASSERT_EQ can be used only in such functions.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Compares bits because == takes -0.0f and 0.0f as equal and would miss a lost sign.
bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The length is given because a plain C string would end at the NUL and leave just "a". It must
// stand before kTexts, which copies it during start-up.
const std::string kTextWithNul("a\0b", 3);
const std::vector<std::pair<std::string, int>> kInts = {
    {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}, {"zero", 0}};
const std::vector<std::pair<std::string, float>> kFloats = {
    {"tenth", 0.1f},
    {"negative zero", -0.0f},
    {"smallest", std::numeric_limits<float>::denorm_min()},
    {"largest", std::numeric_limits<float>::max()},
    {"infinity", -std::numeric_limits<float>::infinity()}};
// Covers text that is easily lost or cut: empty, beyond ASCII, quotes that would break SQL put
// together from strings, and a NUL inside both key and value.
const std::vector<std::pair<std::string, std::string>> kTexts = {
    {"empty", ""},
    {"unicode", "Почта \xF0\x9F\x93\xA6"},
    {"quote'); DROP TABLE settings; --", "x'); DROP TABLE settings; --"},
    {kTextWithNul, kTextWithNul}};

TEST_F(SettingsStoreTest, EveryKindSurvivesAReopenExactly) {
    {
        auto store = SettingsStore::Open(_folder);
        EXPECT_EQ(store->Path(), File());
        EXPECT_FALSE(store->MovedAsidePath());
        for (const auto& [key, value] : kInts)
            store->SetInt(key, value);
        for (const auto& [key, value] : kFloats)
            store->SetFloat(key, value);
        for (const auto& [key, value] : kTexts)
            store->SetString(key, value);
        // Kept out of kFloats because it is checked with isnan, which doesn't ask for the same NaN
        // bits.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetInt("int then text", 7);
        // The later write replaces the kind as well as the value, so the reopened store must give
        // the text and no longer the 7.
        store->SetString("int then text", "seven");
        store->SetString("deleted later", "x");
        store->SetString("deleted in the same frame", "x");
        // Set and deleted before any commit, so the key must not turn up in the file at all.
        store->DeleteKey("deleted in the same frame");
    }
    // The folder must be open to its owner alone, that is mode 0700.
    EXPECT_EQ(fs::status(_folder).permissions() & fs::perms::all, fs::perms::owner_all);
    {
        auto store = SettingsStore::Open(_folder);
        EXPECT_TRUE(store->HasKey("deleted later"));
        // This key is already on disk from the first close, so here the deletion itself has to be
        // written, unlike the one within a single frame.
        store->DeleteKey("deleted later");
    }
    auto store = SettingsStore::Open(_folder);
    for (const auto& [key, value] : kInts)
        EXPECT_EQ(store->GetInt(key, 42), value) << key;
    for (const auto& [key, value] : kFloats)
        EXPECT_TRUE(SameBits(store->GetFloat(key), value)) << key;
    for (const auto& [key, value] : kTexts)
        EXPECT_EQ(store->GetString(key, "?"), value) << key;
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString("int then text"), "seven");
    EXPECT_EQ(store->GetInt("int then text", -1), -1);
    EXPECT_FALSE(store->HasKey("deleted later"));
    EXPECT_FALSE(store->HasKey("deleted in the same frame"));
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(SettingsStoreTest, AGetOfAnotherKindOrAMissingKeyReturnsTheDefault) {
    auto store = SettingsStore::InMemory();
    EXPECT_TRUE(store->Path().empty());
    store->SetFloat("f", 1.5f);
    // Text that looks like a number isn't parsed: GetInt on "12" gives the caller's default, just
    // as GetInt on 1.5f doesn't round.
    store->SetString("s", "12");
    EXPECT_EQ(store->GetInt("f", -3), -3);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", -3), -3);
    EXPECT_EQ(store->GetFloat("s", 2.5f), 2.5f);
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_FALSE(store->HasKey("missing"));
    store->Commit();
    EXPECT_EQ(store->GetFloat("f"), 1.5f);
}

TEST_F(SettingsStoreTest, OnlyCommittedWritesAreOnDisk) {
    auto writer = SettingsStore::Open(_folder);
    writer->SetInt("committed", 1);
    writer->Commit();
    writer->SetInt("pending", 2);
    writer->SetInt("committed", 1);  // the same value again is no change
    // Only "pending" counts. The repeated 1 equals the committed value and adds no entry.
    EXPECT_EQ(writer->PendingCount(), 1u);
    {
        // Opened while the writer is still open, so it shows what is in the file and not what the
        // writer holds in memory.
        auto reader = SettingsStore::Open(_folder);
        EXPECT_EQ(reader->GetInt("committed"), 1);
        EXPECT_FALSE(reader->HasKey("pending"));
    }
    writer->Commit();
    EXPECT_EQ(writer->PendingCount(), 0u);
    writer->Commit();  // nothing to write
    {
        auto reader = SettingsStore::Open(_folder);
        EXPECT_EQ(reader->GetInt("pending"), 2);
    }
    writer->SetInt("at exit", 3);
    // Closing the store commits what is still pending, so no Commit is called for this value.
    writer.reset();
    EXPECT_EQ(SettingsStore::Open(_folder)->GetInt("at exit"), 3);
}

const std::vector<std::string> kFrameKeys = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};

TEST_F(SettingsStoreTest, ACommitThatCannotWriteKeepsItsChangesForTheNextOne) {
    auto store = SettingsStore::Open(_folder);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without having to change anything, and
    // holds it until the ROLLBACK. The store must have created the file before this second
    // connection opens it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("x", 1);
    store->Commit();  // the file is locked by the other writer
    EXPECT_EQ(store->PendingCount(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->Commit();
    EXPECT_EQ(store->PendingCount(), 0u);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(_folder)->GetInt("x"), 1);
}

// Child: writes frame N into "frame" and k0..k9, commits, acknowledges N through the pipe; forever.
[[noreturn]] void WriteFramesUntilKilled(const fs::path& folder, int ackFd) {
    auto store = SettingsStore::Open(folder);
    // Goes on from the last stored frame, or starts at 1 in a new save, so the numbers keep rising
    // from round to round.
    for (int frame = store->GetInt("frame") + 1;; ++frame) {
        store->SetInt("frame", frame);
        for (const std::string& key : kFrameKeys)
            store->SetInt(key, frame);
        store->Commit();
        // Sent after Commit, so a number in the pipe stands for a frame that was committed. On
        // failure _exit ends the child without running the exit handlers it inherited from the
        // test process.
        if (write(ackFd, &frame, sizeof frame) != sizeof frame)
            _exit(1);
    }
}

// Returns the last frame the child acknowledged before it was killed. The pause after the last
// acknowledgement moves the kill away from the start of a frame, into the middle of a commit.
int KillWriterAfter(const fs::path& folder, int acks, useconds_t pause) {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    // The parent must hold no open store here, because SQLite connections may not be carried
    // across a fork. The caller's store goes out of scope at the end of each round.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteFramesUntilKilled(folder, fds[1]);
    }
    // While the parent kept its own write end, read would never see the end of the pipe if the
    // child died early.
    close(fds[1]);
    int last = -1;
    // The count is tested before read, so the loop doesn't block for one more message. The child
    // may be ahead by then, so last is a lower bound on the frames it has committed.
    for (int frame = 0; acks > 0 && read(fds[0], &frame, sizeof frame) == sizeof frame; --acks)
        last = frame;
    usleep(pause);
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so the caller doesn't open the save beside a live
    // writer.
    waitpid(child, &status, 0);
    close(fds[0]);
    // A child that ended in any other way gives -1, which fails the caller's check against the
    // previous frame.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? last : -1;
}

TEST_F(SettingsStoreTest, AKilledWriterLeavesEveryCommittedFrameIntact) {
    int previous = 0;
    for (int round = 0; round < 12; ++round) {
        // Spreads the kills over different moments: round 0 takes 100 acknowledgements and a pause
        // of 50 microseconds, round 11 takes 507 and 853.
        const int acknowledged = KillWriterAfter(_folder, 100 + 37 * round, 50 + 73 * round);
        ASSERT_GT(acknowledged, previous) << "round " << round;
        auto store = SettingsStore::Open(_folder);
        ASSERT_FALSE(store->MovedAsidePath()) << "round " << round;
        const int frame = store->GetInt("frame");
        // Greater is allowed, since a frame can be committed without its number having been read
        // from the pipe. All ten keys must still match that frame, as a commit lands whole or not
        // at all.
        EXPECT_GE(frame, acknowledged);
        for (const std::string& key : kFrameKeys)
            EXPECT_EQ(store->GetInt(key), frame) << key;
        previous = frame;
    }
}

struct BadFileCase {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

const std::vector<BadFileCase> kBadFiles = {
    {"garbage bytes",
     [](const fs::path& file) { WriteBytes(file, std::string(5000, '\x5a') + "not sqlite"); }},
    {"a truncated database",
     [](const fs::path& file) {
         // The blob makes the file larger than 20000 bytes, so the cut at 1500 keeps the SQLite
         // header but loses most of the pages it describes.
         RunSql(file, "CREATE TABLE t(x); INSERT INTO t VALUES(randomblob(20000));");
         fs::resize_file(file, 1500);
     }},
    {"a foreign schema",
     [](const fs::path& file) { RunSql(file, "CREATE TABLE scores(name TEXT, points INT)"); }},
    {"our table without our marker",
     [](const fs::path& file) {
         // A table of the right name is not enough for the store to take the file as its own.
         RunSql(
             file,
             "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER, int_value, real_value, text_value)");
     }},
};

TEST_F(SettingsStoreTest, ADamagedFileIsKeptAsideReportedAndReplacedByAnEmptyStore) {
    for (const auto& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        fs::create_directories(_folder);
        bad.make(File());
        const std::string original = ReadBytes(File());

        ::testing::internal::CaptureStderr();
        auto store = SettingsStore::Open(_folder);
        const std::string said = ::testing::internal::GetCapturedStderr();

        ASSERT_TRUE(store->MovedAsidePath());
        const fs::path aside = *store->MovedAsidePath();
        EXPECT_EQ(aside.parent_path(), _folder);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(aside.filename().string().rfind("settings.db.corrupt-", 0), 0u) << aside;
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_NE(said.find(File().string()), std::string::npos) << said;
        EXPECT_NE(said.find(aside.string()), std::string::npos) << said;

        EXPECT_FALSE(store->HasKey("x"));
        store->SetInt("x", 5);
        store.reset();
        auto reopened = SettingsStore::Open(_folder);
        // The replacement must be a proper store of its own, or the next open would move it aside
        // too.
        EXPECT_FALSE(reopened->MovedAsidePath());
        EXPECT_EQ(reopened->GetInt("x"), 5);
        // Closes the store before its folder is deleted. The folder goes so that the next bad file
        // isn't mixed with the remains of this one.
        reopened.reset();
        fs::remove_all(_folder);
    }
}

TEST_F(SettingsStoreTest, EveryBadFileGetsANameOfItsOwnAndTakesItsLogAlong) {
    fs::create_directories(_folder);
    std::vector<fs::path> kept;
    // All three rounds share one folder and follow each other quickly, so a name made from a
    // coarse clock alone would repeat.
    for (const std::string bytes : {"first bad file", "second bad file", "third bad file"}) {
        // Overwrites the fresh store that the previous round's open left at this path. That store
        // was a temporary and is already closed.
        WriteBytes(File(), bytes);
        WriteBytes(fs::path(File()) += "-wal", bytes + " log");
        ::testing::internal::CaptureStderr();
        kept.push_back(*SettingsStore::Open(_folder)->MovedAsidePath());
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(ReadBytes(kept.back()), bytes);
        EXPECT_EQ(ReadBytes(fs::path(kept.back()) += "-wal"), bytes + " log");
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_NE(kept[1], kept[2]);
    // Read again after the later rounds, to show that none of them wrote over the first file.
    EXPECT_EQ(ReadBytes(kept[0]), "first bad file");
}

TEST_F(SettingsStoreTest, AFolderThatCannotBeMadeIsAnError) {
    WriteBytes(_root / "file", "x");
    // First the save folder's own path is a regular file, then its parent is. Both must surface as
    // a runtime_error, from which filesystem_error also derives.
    EXPECT_THROW(SettingsStore::Open(_root / "file"), std::runtime_error);
    EXPECT_THROW(SettingsStore::Open(_root / "file" / "save"), std::runtime_error);
}

}  // namespace
}  // namespace Velmora::Platform
