/*
 * Turns float amounts into whole coins, sorting out NaN, the infinities and numbers beyond 64 bits
 * before the cast, because casting those would be undefined behaviour.
 */
#include "economy/Money.h"

#include <cmath>
#include <limits>

namespace Velmora {

Money ToMoney(float amount) {
    constexpr float twoToThe63 = 0x1p63f;
    if (std::isnan(amount)) {
        return 0;
    }
    if (amount == std::numeric_limits<float>::infinity()) {
        return std::numeric_limits<Money>::min();
    }
    // The bound is 2^63 itself, since the largest count, 2^63 - 1, has no exact float.
    if (amount >= twoToThe63) {
        return std::numeric_limits<Money>::max();
    }
    if (amount <= -twoToThe63) {
        return std::numeric_limits<Money>::min();
    }
    return static_cast<Money>(amount);
}

float TruncateToWholeCoins(float amount) {
    return static_cast<float>(ToMoney(amount));
}

}  // namespace Velmora
