/*
 * Checks that values read from the settings are held to their ranges and that only broken ones are
 * rewritten. A table row stores a raw value, reads it back and gives the expected result, the text
 * left in the store and whether a repair took place. One loop runs the rows against a store on
 * disk, reopening it after the write and again after the first read. The second test goes through
 * StoredValuesOfCore, which adds a cache and stores an ID as one less.
 */
#include "core/StoredRange.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/StoredValuesOfCore.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace Velmora::Core {
namespace {

using Platform::SettingsStore;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
// The first two numbers are the lowest and highest value a read may give. Plain levels start at 0
// and level IDs at 1, so the same key has a different range depending on how it is read.
const StoredRange<std::int64_t> kCoins{0, StoredLimits::kMaxCoins, 0};
const StoredRange<std::int32_t> kLevel{0, StoredLimits::kMaxLevel, 0};
const StoredRange<std::int32_t> kLevelId{1, StoredLimits::kMaxLevel, 1};
const StoredRange<float> kProgress{0.0f, StoredLimits::kMaxLevelProgress, 0.0f};

// One stored value: how it is put in the store, how it is read back, what the read gives and
// what the store then holds (as text, to compare every kind alike).
struct StoredValueCase {
    const char* name;
    std::function<void(SettingsStore&)> store;
    std::function<std::string(SettingsStore&)> read;
    std::string expected;
    std::string storedAfter;
    // True when the read must write a corrected value back, which also has to be logged under its
    // key.
    bool repaired;
};

std::string Coins(SettingsStore& store) {
    return std::to_string(StoredRead::TextNumber(store, "BusinessOwner Coins", kCoins));
}
std::string StoredCoins(SettingsStore& store) {
    // The default keeps an absent key apart from a stored 0, so the row without coins can show
    // that reading writes nothing.
    return store.GetString("BusinessOwner Coins", "<missing>");
}
std::string Text(float value) {
    // The printed form of NaN can differ between platforms, for instance by a sign, so one fixed
    // word is used.
    return std::isnan(value) ? "nan" : std::to_string(value);
}

const std::vector<StoredValueCase> kStoredValues = {
    // What the game writes in normal play is never repaired.
    {"coins as the game writes them", [](SettingsStore& s) { s.SetString("BusinessOwner Coins", "1234"); },
     Coins, "1234", "1234", false},
    {"no coins yet", [](SettingsStore&) {}, Coins, "0", "<missing>", false},
    {"progress with a level-up pending", [](SettingsStore& s) { s.SetFloat("LevelProgress", 1.27f); },
     [](SettingsStore& s) { return Text(StoredRead::Float(s, "LevelProgress", kProgress)); }, Text(1.27f),
     Text(1.27f), false},
    {"level 0, before the first level is saved", [](SettingsStore& s) { s.SetInt("Level", 0); },
     [](SettingsStore& s) { return std::to_string(StoredRead::Int(s, "Level", kLevel)); }, "0", "0", false},
    // Texts that do not spell a count of coins.
    {"coins NaN", [](SettingsStore& s) { s.SetString("BusinessOwner Coins", "NaN"); }, Coins, "0", "0", true},
    {"coins 1e9", [](SettingsStore& s) { s.SetString("BusinessOwner Coins", "1e9"); }, Coins, "1000000000",
     "1000000000", true},
    {"coins +5", [](SettingsStore& s) { s.SetString("BusinessOwner Coins", "+5"); }, Coins, "5", "5", true},
    {"coins negative", [](SettingsStore& s) { s.SetString("BusinessOwner Coins", "-40"); }, Coins, "0", "0",
     true},
    {"coins past the limit",
     [](SettingsStore& s) { s.SetString("BusinessOwner Coins", "99999999999999999999999"); }, Coins,
     std::to_string(StoredLimits::kMaxCoins), std::to_string(StoredLimits::kMaxCoins), true},
    {"coins a word", [](SettingsStore& s) { s.SetString("BusinessOwner Coins", "lots"); }, Coins, "0", "0",
     true},
    {"coins a megabyte of digits",
     [](SettingsStore& s) { s.SetString("BusinessOwner Coins", std::string(1 << 20, '7')); }, Coins,
     std::to_string(StoredLimits::kMaxCoins), std::to_string(StoredLimits::kMaxCoins), true},
    // Numbers outside their ranges.
    {"progress +inf", [](SettingsStore& s) { s.SetFloat("LevelProgress", kInf); },
     [](SettingsStore& s) { return Text(StoredRead::Float(s, "LevelProgress", kProgress)); }, Text(0.0f),
     Text(0.0f), true},
    {"progress past the limit", [](SettingsStore& s) { s.SetFloat("LevelProgress", 3e9f); },
     [](SettingsStore& s) { return Text(StoredRead::Float(s, "LevelProgress", kProgress)); },
     Text(StoredLimits::kMaxLevelProgress), Text(StoredLimits::kMaxLevelProgress), true},
    {"progress NaN", [](SettingsStore& s) { s.SetFloat("LevelProgress", std::nanf("")); },
     [](SettingsStore& s) { return Text(StoredRead::Float(s, "LevelProgress", kProgress)); }, Text(0.0f),
     Text(0.0f), true},
    {"progress negative", [](SettingsStore& s) { s.SetFloat("LevelProgress", -0.5f); },
     [](SettingsStore& s) { return Text(StoredRead::Float(s, "LevelProgress", kProgress)); }, Text(0.0f),
     Text(0.0f), true},
    {"level -1", [](SettingsStore& s) { s.SetInt("Level", -1); },
     [](SettingsStore& s) { return std::to_string(StoredRead::Int(s, "Level", kLevel)); }, "0", "0", true},
    {"saved location at the end of the integers",
     [](SettingsStore& s) { s.SetInt("SavedLocationId", kIntMax); },
     [](SettingsStore& s) {
         // The saved location is one less than its ID, so its upper limit is one below the highest
         // ID, and adding the one back stays within kMaxId.
         return std::to_string(StoredRead::Int(s, "SavedLocationId", {0, StoredLimits::kMaxId - 1, 0}));
     },
     std::to_string(StoredLimits::kMaxId - 1), std::to_string(StoredLimits::kMaxId - 1), true},
    {"an ID stored at the end of the integers", [](SettingsStore& s) { s.SetInt("Level", kIntMax); },
     [](SettingsStore& s) { return std::to_string(StoredRead::Id(s, "Level", kLevelId)); },
     std::to_string(StoredLimits::kMaxLevel), std::to_string(StoredLimits::kMaxLevel - 1), true},
};

std::string StoredText(SettingsStore& store, const std::string& key) {
    if (key == "BusinessOwner Coins") {
        return StoredCoins(store);
    }
    if (key == "LevelProgress") {
        // The store is read without a range here, to see what it really holds. No row expects -1
        // afterwards, so a missing number cannot pass for a stored one.
        return Text(store.GetFloat(key, -1.0f));
    }
    return std::to_string(store.GetInt(key, -1));
}

std::string KeyOf(const StoredValueCase& c) {
    // The key is found from words in the row's name, so a new row has to be named to suit.
    // Progress is tested before the fallback, which keeps the row with a level-up pending on
    // LevelProgress; a name with none of the three words means Level.
    const std::string name = c.name;
    if (name.find("coins") != std::string::npos) {
        return "BusinessOwner Coins";
    }
    if (name.find("progress") != std::string::npos) {
        return "LevelProgress";
    }
    return name.find("location") != std::string::npos ? "SavedLocationId" : "Level";
}

TEST(StoredRangeTest, EachStoredValueReadsAsItsNearestValidValueAndOnlyRepairsWhatIsBroken) {
    for (const StoredValueCase& c : kStoredValues) {
        SCOPED_TRACE(c.name);
        const Testing::TempFolder folder("stored");
        // The value is written through a store that is gone at the end of this statement and read
        // through a new one, so pending changes counted later come from the read alone.
        c.store(*SettingsStore::Open(folder.Path()));
        auto store = SettingsStore::Open(folder.Path());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(c.read(*store), c.expected);
        const std::string logged = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(StoredText(*store, KeyOf(c)), c.storedAfter);
        EXPECT_EQ(store->PendingCount() > 0, c.repaired);
        EXPECT_EQ(logged.find(KeyOf(c)) != std::string::npos, c.repaired) << logged;
        // The row with a megabyte of digits would break this bound if its text were logged.
        EXPECT_LT(logged.size(), 1000u) << "a stored value is never echoed whole";
        // The copy kept before the first repair still holds the broken value.
        EXPECT_EQ(store->KeepCopyBeforeRepair().has_value(), !c.repaired);
        // A second read finds nothing to repair.
        store.reset();
        // The repaired value must read the same and cause no further write, or the repair would
        // repeat on every start.
        auto again = SettingsStore::Open(folder.Path());
        EXPECT_EQ(c.read(*again), c.expected);
        EXPECT_EQ(again->PendingCount(), 0u);
    }
}

TEST(StoredRangeTest, TheStoreReadsThroughRangesWithItsCacheAndItsIdEncoding) {
    auto settings = SettingsStore::InMemory();
    settings->SetInt("AvailableLevel", -7);
    settings->SetInt("Level", kIntMax);
    settings->SetString("BusinessOwner Coins", "+12");
    StoredValuesOfCore stored(*settings);
    // -7 is raised to 0. Adding one to the largest integer to get an ID would overflow, so the ID
    // is held at kMaxLevel and stored as one less. The text +12 reads as 12.
    EXPECT_EQ(stored.GetInRange("AvailableLevel", kLevel), 0);
    EXPECT_EQ(stored.GetIDInRange("Level", kLevelId), StoredLimits::kMaxLevel);
    EXPECT_EQ(settings->GetInt("Level"), StoredLimits::kMaxLevel - 1);
    EXPECT_EQ(stored.GetTextNumberInRange("BusinessOwner Coins", kCoins), 12);
    // A plain Get after the ranged read gives the repaired number too.
    EXPECT_EQ(stored.Get<std::int64_t>("BusinessOwner Coins"), 12);
    // The game's own values come back from the cache as they were set.
    stored.Set<int>("AvailableLevel", 3);
    EXPECT_EQ(stored.GetInRange("AvailableLevel", kLevel), 3);
}

}  // namespace
}  // namespace Velmora::Core
