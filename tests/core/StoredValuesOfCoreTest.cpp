/*
 * Checks typed values laid over a settings store: what a missing key reads as, how each type is
 * encoded, when the cache answers instead of the store, and how values convert. The fixture's
 * tests write to the in-memory store directly as well, which tells a cached answer from a fresh
 * read. The restart test writes through a store on disk, lets it go, and reads through a second
 * one opened on the same folder.
 */
#include "core/StoredValuesOfCore.h"

#include <stdlib.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace Velmora::Core {
namespace {

namespace fs = std::filesystem;
using Platform::SettingsStore;

class StoredValuesOfCoreTest : public ::testing::Test {
protected:
    // Declared before _values, which is built from it; members are constructed in this order and
    // destroyed in reverse.
    std::unique_ptr<SettingsStore> _store = SettingsStore::InMemory();
    StoredValuesOfCore _values{*_store};
};

TEST_F(StoredValuesOfCoreTest, AFreshInstallReadsTheDefaultsAndWritesNothing) {
    // A missing bool reads true, which fits its inverted encoding: on is stored as 0.
    EXPECT_TRUE(_values.Get<bool>("VibroEnabled"));
    EXPECT_EQ(_values.Get<int>("TruckSpeedUp"), 0);
    EXPECT_EQ(_values.Get<float>("f"), 0.0f);
    EXPECT_EQ(_values.Get<std::string>("BusinessOwner Coins"), "");
    EXPECT_EQ(_values.Get<long long>("wide"), 0);
    // GetID adds one to the stored number, so a missing key, read as 0, gives 1.
    EXPECT_EQ(_values.GetID<int>("1BeltSpeedLevel"), 1);
    EXPECT_EQ(_store->PendingCount(), 0u);
    EXPECT_FALSE(_store->HasKey("VibroEnabled"));
}

TEST_F(StoredValuesOfCoreTest, EachTypeHasItsEncodingInTheSettingsStore) {
    _values.Set<bool>("off", false);
    _values.Set<bool>("on", true);
    _values.Set<int>("int", -7);
    _values.Set<float>("float", 0.25f);
    _values.Set<std::string>("text", "12345");
    _values.Set<long long>("wide", 12345678901LL);
    _values.SetID<int>("id", 5);
    _values.SetID<int>("lowest id", std::numeric_limits<int>::min());

    // The fallback of -1 is neither encoding, so a key that was never written cannot pass for off
    // or on.
    EXPECT_EQ(_store->GetInt("off", -1), 1);
    EXPECT_EQ(_store->GetInt("on", -1), 0);
    EXPECT_EQ(_store->GetInt("int"), -7);
    EXPECT_EQ(_store->GetFloat("float"), 0.25f);
    EXPECT_EQ(_store->GetString("text"), "12345");
    // Kept as decimal text: 12345678901 is beyond the range of a 32-bit integer.
    EXPECT_EQ(_store->GetString("wide"), "12345678901");
    // SetID stores one less than the ID, and GetID adds it back: 5 is kept as 4.
    EXPECT_EQ(_store->GetInt("id"), 4);
    EXPECT_EQ(_store->GetInt("lowest id"), std::numeric_limits<int>::max());  // wraps like the read

    _store->SetInt("highest stored id", std::numeric_limits<int>::max());
    EXPECT_EQ(_values.GetID<int>("highest stored id"), std::numeric_limits<int>::min());
}

TEST_F(StoredValuesOfCoreTest, GetIdLeavesTheCacheAloneUntilGetFillsIt) {
    EXPECT_EQ(_values.GetID<int>("Level"), 1);
    EXPECT_FALSE(_values.GetCacheValue("Level"));
    // Changes the store behind the values' back; the next GetID gives 2 + 1 = 3, so the earlier
    // one cached nothing.
    _store->SetInt("Level", 2);
    EXPECT_EQ(_values.GetID<int>("Level"), 3);  // read again from the settings store

    EXPECT_EQ(_values.Get<int>("Other"), 0);
    EXPECT_EQ(_values.GetCacheValue("Other"), StoredValue(0));
    // A cached number comes back without the added one, so a Get before GetID changes the answer
    // for a missing key from 1 to 0.
    EXPECT_EQ(_values.GetID<int>("Other"), 0);  // now from the cache
    _store->SetInt("Other", 9);
    EXPECT_EQ(_values.Get<int>("Other"), 0);  // the cache is never invalidated
}

TEST_F(StoredValuesOfCoreTest, SetIdOfAnythingButAnIntegerChangesNothing) {
    _values.SetID<float>("f", 3.0f);
    _values.SetID<bool>("b", true);
    _values.SetID<std::string>("s", "3");
    // A long long is ignored too, although it is an integer type: SetID acts on int alone.
    _values.SetID<long long>("w", 3);
    for (const char* key : {"f", "b", "s", "w"}) {
        EXPECT_FALSE(_values.GetCacheValue(key)) << key;
        EXPECT_FALSE(_store->HasKey(key)) << key;
    }
}

TEST_F(StoredValuesOfCoreTest, CachedValuesConvertToTheRequestedType) {
    _values.SetCacheValue("n", 7);
    EXPECT_EQ(_values.Get<std::string>("n"), "7");
    EXPECT_EQ(_values.Get<float>("n"), 7.0f);
    // The inverted encoding belongs to the store; in the cache a non-zero number is simply true.
    EXPECT_TRUE(_values.Get<bool>("n"));
    EXPECT_EQ(_values.Get<long long>("n"), 7);
    _values.SetCacheValue("n", std::string("42"));
    EXPECT_EQ(_values.Get<int>("n"), 42);
    EXPECT_EQ(_values.GetID<int>("n"), 42);
    _values.SetCacheValue("n", 2.9f);
    // The fraction is cut off, not rounded: 2.9 gives 2.
    EXPECT_EQ(_values.Get<int>("n"), 2);
}

TEST_F(StoredValuesOfCoreTest, TextThatDoesNotConvertIsAnErrorNamingKeyAndText) {
    // Runs a read that must throw std::runtime_error, then looks for the key in double quotes and
    // the offending text in the message.
    const auto expectError = [](const auto& read, const std::string& key, const std::string& text) {
        try {
            read();
            ADD_FAILURE() << key << " converted";
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find('"' + key + '"'), std::string::npos) << message;
            EXPECT_NE(message.find(text), std::string::npos) << message;
        }
    };
    // Digits at the front are not enough: the whole text has to convert, so this does not read as
    // 12.
    _store->SetString("Coins", "12abc");
    expectError([&] { _values.Get<long long>("Coins"); }, "Coins", "12abc");
    // Twenty digits, while the largest long long has nineteen.
    _store->SetString("Big", "99999999999999999999");
    expectError([&] { _values.Get<long long>("Big"); }, "Big", "99999999999999999999");
    _values.SetCacheValue("Cached", std::string("abc"));
    expectError([&] { _values.Get<int>("Cached"); }, "Cached", "abc");
    // A float can hold 10000000000 exactly, so the message shows all its digits, but an int ends
    // at 2147483647.
    _values.SetCacheValue("Huge", 1e10f);
    expectError([&] { _values.Get<int>("Huge"); }, "Huge", "10000000000");
}

TEST(StoredValuesOfCoreRestart, ValuesSurviveARestartThroughASettingsFile) {
    std::string folder = (fs::temp_directory_path() / "tollbrook-values-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's own buffer, and folder holds the
    // real name afterwards.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    {
        // This store is gone before the folder is opened again; nothing commits explicitly, so the
        // values must reach the file by the time it closes.
        auto store = SettingsStore::Open(folder);
        StoredValuesOfCore values(*store);
        values.Set<bool>("VibroEnabled", false);
        values.SetID<int>("1BeltSpeedLevel", 5);
        values.Set<std::string>("BusinessOwner Coins", "1234567890123");
        values.Set<int>("ConveyerSwipe", 2);
        values.Set<long long>("wide", -5);
        // Read with Get and written with SetID: the ID this run, the stored value after a restart.
        EXPECT_EQ(values.Get<int>("AvailableLevel"), 0);
        values.SetID<int>("AvailableLevel", 3);
        EXPECT_EQ(values.Get<int>("AvailableLevel"), 3);
    }
    auto store = SettingsStore::Open(folder);
    StoredValuesOfCore values;
    values.SetStore(*store);
    EXPECT_FALSE(values.Get<bool>("VibroEnabled"));
    EXPECT_EQ(values.GetID<int>("1BeltSpeedLevel"), 5);
    EXPECT_EQ(values.Get<std::string>("BusinessOwner Coins"), "1234567890123");
    EXPECT_EQ(values.Get<int>("ConveyerSwipe"), 2);
    EXPECT_EQ(values.Get<long long>("wide"), -5);
    // The new cache is empty, so Get returns the raw stored number, 3 - 1 = 2, with no one added.
    EXPECT_EQ(values.Get<int>("AvailableLevel"), 2);
    // Closes the store while its folder still exists; values must not be used after this.
    store.reset();
    fs::remove_all(folder);
}

}  // namespace
}  // namespace Velmora::Core
