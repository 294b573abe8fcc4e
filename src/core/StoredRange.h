#pragma once

#include <cstdint>
#include <string>

#include "catalogs/LevelLimit.h"

namespace Velmora::Platform {
class SettingsStore;
}

namespace Velmora::Core {

// Limits of stored values, far beyond anything play reaches, so that no integer expression on a
// value read back can overflow.
namespace StoredLimits {
// Player level, office levels, every upgrade level (the one bound of catalogs/LevelLimit.h), and
// location ids.
inline constexpr std::int32_t kMaxLevel = Velmora::kMaxLevel;
inline constexpr std::int32_t kMaxId = 1'000'000;
// Coins: nine times below the end of a signed 64-bit count, so that two balances still add up.
inline constexpr std::int64_t kMaxCoins = 1'000'000'000'000'000'000;
// A fraction of the current level's requirement; 1 or more means a level-up is pending.
inline constexpr float kMaxLevelProgress = 1'000'000.0f;
}  // namespace StoredLimits

// The valid values of a stored value, and what one that does not read as a number becomes.
template <class T>
struct StoredRange {
    T min;
    T max;
    T fallback;
};

// Reads stored values through their ranges. A value outside its range becomes the nearest bound,
// one that does not read as a number (NaN, an infinity, text that is not a number) its fallback;
// the repaired value is written back, the log names the key and a shortened form of what was
// stored, and before the first repair of a run the save is copied into its backups. A key that
// was never written reads as its kind's default (0, 0.0, empty text as 0) without a repair.
namespace StoredRead {

std::int32_t Int(Platform::SettingsStore& store, const std::string& key,
                 const StoredRange<std::int32_t>& range);
// An ID slot: the value minus 1 is stored, a key never written reads 1.
std::int32_t Id(Platform::SettingsStore& store, const std::string& key,
                const StoredRange<std::int32_t>& range);
float Float(Platform::SettingsStore& store, const std::string& key, const StoredRange<float>& range);
// A whole number kept as decimal text; forms the game does not write ("+5", "1e9") are read as
// the number they spell and written back in the game's own form.
std::int64_t TextNumber(Platform::SettingsStore& store, const std::string& key,
                        const StoredRange<std::int64_t>& range);

// At most `limit` characters of a stored text, with its length when it was cut; for messages.
std::string Shortened(const std::string& text, std::size_t limit = 40);

}  // namespace StoredRead

}  // namespace Velmora::Core
