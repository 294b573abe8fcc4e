#pragma once

#include <cstdint>

namespace Velmora {

// A signed count of coins.
using Money = std::int64_t;

// The one rule by which a float amount becomes coins: truncation toward zero, with fixed results
// for values a 64-bit count cannot hold (positive infinity becomes the smallest count).
Money ToMoney(float amount);

// ToMoney, converted back to the nearest float: drops the fractional coins of a price.
float TruncateToWholeCoins(float amount);

}  // namespace Velmora
