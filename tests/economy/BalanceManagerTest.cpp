/*
 * Pins the numbers of the game's economy: prices, level-up needs and rewards, income, profits and
 * access levels. Most money results are rows of a label, a formula and the expected coins, all run
 * by one parameterised test on a new BalanceManager. The other tests cover the float-to-money
 * conversion those results depend on, the pairs and float results, and arguments far outside
 * normal play. Expected values are literal, so a change to a balance formula has to be matched
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "economy/BalanceManager.h"

namespace Velmora::Engine {
namespace {

constexpr Money maxMoney = std::numeric_limits<Money>::max();
constexpr Money minMoney = std::numeric_limits<Money>::min();

// Finite values too large for Money stop at its maximum, but positive infinity gives the minimum,
// and NaN gives 0. The level 400 row of the Progression table depends on that infinity result.
TEST(MoneyConversion, TruncatesTowardZeroAndSaturates) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    EXPECT_EQ(ToMoney(-1.9f), -1);
    EXPECT_EQ(ToMoney(1.9f), 1);
    EXPECT_EQ(ToMoney(2.5e19f), maxMoney);
    // 2^63 is one more than the largest Money, so it must saturate although it looks like the
    // limit itself.
    EXPECT_EQ(ToMoney(0x1p63f), maxMoney);
    // The nearest float below 2^63 is 2^39 less, since floats there are 2^39 apart. It is the
    // largest float that converts without saturating.
    EXPECT_EQ(ToMoney(std::nextafter(0x1p63f, 0.0f)), Money{0x7FFFFF8000000000});
    EXPECT_EQ(ToMoney(infinity), minMoney);
    EXPECT_EQ(ToMoney(-infinity), minMoney);
    // Unlike the positive limit, -2^63 is exactly the smallest Money, so this is a plain
    // conversion.
    EXPECT_EQ(ToMoney(-0x1p63f), minMoney);
    EXPECT_EQ(ToMoney(-3e19f), minMoney);
    EXPECT_EQ(ToMoney(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(TruncateToWholeCoins(infinity), -0x1p63f);
}

// The formula is a callable, so calls with different methods and argument lists fit into one
// table.
struct MoneyCase {
    std::string what;
    std::function<Money(const BalanceManager&)> formula;
    Money expected;
};

// Prints the label alone, as a std::function has no readable value.
void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.what;
}

class MoneyFormula : public testing::TestWithParam<MoneyCase> {};

// A default-constructed manager serves each row, so no row can depend on another.
TEST_P(MoneyFormula, GivesTheTabulatedCoins) {
    EXPECT_EQ(GetParam().formula(BalanceManager{}), GetParam().expected) << GetParam().what;
}

using B = const BalanceManager&;

// Upgrade-cost level 1 (coefficient 0.98) unless the case says otherwise.
INSTANTIATE_TEST_SUITE_P(
    Prices, MoneyFormula,
    testing::Values(
        MoneyCase{"product office 1 level 1 location 1", [](B b) { return b.GetPriceProduct(1, 1, 1, 1); },
                  1},
        MoneyCase{"product office 1 level 2 location 1", [](B b) { return b.GetPriceProduct(1, 2, 1, 1); },
                  10},
        MoneyCase{"product office 2 level 1 location 1", [](B b) { return b.GetPriceProduct(2, 1, 1, 1); },
                  3},
        MoneyCase{"product office 3 level 5 location 2", [](B b) { return b.GetPriceProduct(3, 5, 2, 1); },
                  1412},
        MoneyCase{"max stock level 2", [](B b) { return b.GetPriceOfficeMaxStock(2, 1, 1, 1); }, 4},
        MoneyCase{"truck capacity level 2", [](B b) { return b.GetPriceOfficeTruckCapacity(2, 1, 1, 1); }, 4},
        MoneyCase{"truck speed level 2", [](B b) { return b.GetPriceOfficeTruckSpeed(2, 1, 1, 1); }, 4},
        MoneyCase{"max stock level 10", [](B b) { return b.GetPriceOfficeMaxStock(10, 1, 1, 1); }, 275},
        MoneyCase{"truck capacity level 10", [](B b) { return b.GetPriceOfficeTruckCapacity(10, 1, 1, 1); },
                  309},
        MoneyCase{"truck speed level 10", [](B b) { return b.GetPriceOfficeTruckSpeed(10, 1, 1, 1); }, 218},
        MoneyCase{"belt speed level 1", [](B b) { return b.GetPriceBeltSpeed(1, 1, 1); }, 1},
        MoneyCase{"golden package level 1", [](B b) { return b.GetPriceGoldenPackage(1, 1, 1); }, 1},
        MoneyCase{"offline earnings level 1", [](B b) { return b.GetPriceOfflineEarnings(1, 1, 1); }, 2},
        MoneyCase{"upgrade cost level 1", [](B b) { return b.GetPriceUpgradeCost(1, 1); }, 5},
        MoneyCase{"upgrade cost level 2", [](B b) { return b.GetPriceUpgradeCost(1, 2); }, 18},
        MoneyCase{"upgrade cost level 24", [](B b) { return b.GetPriceUpgradeCost(1, 24); }, 2095},
        MoneyCase{"upgrade cost location 2", [](B b) { return b.GetPriceUpgradeCost(2, 1); }, 120},
        MoneyCase{"product at the upgrade-cost maximum", [](B b) { return b.GetPriceProduct(3, 5, 2, 25); },
                  720},
        MoneyCase{"golden tap level 1", [](B b) { return b.GetBonusTapGoldenPackage(1, 1); }, 15},
        MoneyCase{"golden tap level 2", [](B b) { return b.GetBonusTapGoldenPackage(2, 1); }, 24},
        MoneyCase{"golden tap location 2", [](B b) { return b.GetBonusTapGoldenPackage(1, 2); }, 130}));

// Needs start at level 0, rewards at level 1. At level 400 the need has grown past the range of a
// float to infinity, which converts to the minimum, not the maximum.
INSTANTIATE_TEST_SUITE_P(
    Progression, MoneyFormula,
    testing::Values(MoneyCase{"need level 0", [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(0); }, 6},
                    MoneyCase{"need level 1", [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(1); }, 26},
                    MoneyCase{"need level 2", [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(2); }, 53},
                    MoneyCase{"need level 10", [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(10); }, 392},
                    MoneyCase{"need level 20", [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(20); }, 5674},
                    MoneyCase{"need level 21", [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(21); }, 7200},
                    MoneyCase{"need level 30", [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(30); },
                              69307},
                    MoneyCase{"need overflowing the float",
                              [](B b) { return b.GetNeedCoinsForLevelUpOnLevel(400); }, minMoney},
                    MoneyCase{"reward level 1", [](B b) { return b.GetCoinsForLevelUp(1); }, 36},
                    MoneyCase{"reward level 2", [](B b) { return b.GetCoinsForLevelUp(2); }, 41},
                    MoneyCase{"reward level 10", [](B b) { return b.GetCoinsForLevelUp(10); }, 108},
                    MoneyCase{"reward level 20", [](B b) { return b.GetCoinsForLevelUp(20); }, 966},
                    MoneyCase{"reward level 21", [](B b) { return b.GetCoinsForLevelUp(21); }, 1139}));

// The online formula takes minutes, the offline one seconds. Uncapped, the offline rows earn 100
// coins a minute: 600 seconds give 1000, and 200000 seconds count as one day, 1440 minutes, giving
// 144000. At that rate 3600 seconds would give 6000, but the cap holds the row to 120.
INSTANTIATE_TEST_SUITE_P(
    Income, MoneyFormula,
    testing::Values(
        MoneyCase{
            "one minute, offices 1 and 2",
            [](B b) {
                // The first list holds the office levels, where 0 means closed. Only offices 1 and
                // 2 earn here, whatever the second list says about the rest.
                return b.GetCoinsForOnlineOfflineEarnings(1.0f, 1, 1, {1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1});
            },
            18},
        MoneyCase{
            "one minute, all six offices",
            [](B b) {
                return b.GetCoinsForOnlineOfflineEarnings(1.0f, 1, 1, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1});
            },
            248},
        MoneyCase{"negative levels are closed offices",
                  [](B b) {
                      // Closed offices must add nothing and take nothing away, so the total stays
                      // 18 despite the -3 and the nines in the second list.
                      return b.GetCoinsForOnlineOfflineEarnings(1.0f, 1, 1, {1, 1, -3, 0, 0, 0},
                                                                {1, 1, 9, 9, 9, 9});
                  },
                  18},
        MoneyCase{"offline below the cap", [](B b) { return b.GetCoinsForOfflineEarnings(600.0f, 1, 1, 20); },
                  1000},
        MoneyCase{"offline at the cap", [](B b) { return b.GetCoinsForOfflineEarnings(3600.0f, 1, 1, 5); },
                  120},
        MoneyCase{"offline a day at most",
                  [](B b) { return b.GetCoinsForOfflineEarnings(200000.0f, 1, 3, 30); }, 10720},
        MoneyCase{"offline, a day without the cap",
                  [](B b) { return b.GetCoinsForOfflineEarnings(200000.0f, 1, 1, 60); }, 144000}));

// Brackets the point where the need stops growing. Level 154 must lie strictly between half the
// maximum and the maximum, so even a modest change in the growth moves the saturation level and
// fails here.
TEST(LevelUpNeed, SaturatesFromLevel155) {
    const BalanceManager b;
    EXPECT_LT(b.GetNeedCoinsForLevelUpOnLevel(154), maxMoney);
    EXPECT_GT(b.GetNeedCoinsForLevelUpOnLevel(154), maxMoney / 2);
    EXPECT_EQ(b.GetNeedCoinsForLevelUpOnLevel(155), maxMoney);
}

// Each pair holds the value at the given level, then the value one level up. Office 2 therefore
// chains: levels 1 to 4 give 2, 5, 8 and 11, seen here as {2, 5} and {8, 11}.
TEST(ProfitPairs, GiveTheLevelAndTheNext) {
    const BalanceManager b;
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(b.GetProfitProduct(1, 1, 1), (MoneyPair{1, 2}));
    EXPECT_EQ(b.GetProfitProduct(2, 1, 1), (MoneyPair{2, 5}));
    EXPECT_EQ(b.GetProfitProduct(2, 3, 1), (MoneyPair{8, 11}));
    EXPECT_EQ(b.GetProfitProduct(3, 1, 2), (MoneyPair{14, 29}));
    EXPECT_EQ(b.GetProfitUpgradeCost(1, 3), (IntPair{6, 8}));
    EXPECT_EQ(b.GetProfitOfficeMaxStock(4), (IntPair{4, 5}));
    EXPECT_EQ(b.GetProfitOfficeTruckCapacity(4), (IntPair{4, 5}));
    EXPECT_EQ(b.GetProfitOfficeTruckSpeed(4), (IntPair{4, 5}));
    EXPECT_EQ(b.GetProfitBeltSpeed(1, 1), (IntPair{102, 104}));
    EXPECT_EQ(b.GetProfitGoldenPackage(1, 7), (IntPair{7, 8}));
    EXPECT_EQ(b.GetProfitOfflineEarnings(1, 5), (IntPair{10, 12}));
}

// The first two offices of both locations need no level. From the third on the need rises by 5 per
// office, and location 2 starts at 30, which is 25 above location 1.
TEST(AccessLevels, OpenOfficesThreeToSixEveryFiveLevels) {
    const BalanceManager b;
    const std::vector<std::vector<int>> expected{{0, 0, 5, 10, 15, 20}, {0, 0, 30, 35, 40, 45}};
    for (int location = 1; location <= 2; ++location) {
        for (int position = 1; position <= 6; ++position) {
            // Locations and positions count from 1 and the table from 0, hence the subtractions.
            EXPECT_EQ(b.GetAccessLevelOffice(position, location), expected[location - 1][position - 1])
                << "location " << location << " position " << position;
        }
    }
    // A position past the sixth gives 0 and does not continue the steps of five.
    EXPECT_EQ(b.GetAccessLevelOffice(7, 3), 0);
}

// Compares with EXPECT_EQ, not a tolerance, so a formula rewritten in double or in another order
// may fail on the last bit.
TEST(FloatResults, AreExactInSinglePrecision) {
    const BalanceManager b;
    // The discount is two percent a level, so level 25 halves a price. This is why the product
    // priced 1412 at upgrade-cost level 1 costs 720 at level 25.
    EXPECT_EQ(b.GetCoefficientUpgradeCost(1, 25), 0.5f);
    EXPECT_EQ(b.GetCoefficientUpgradeCost(1, 0), 1.0f);
    // Written as the float calculation itself, since the literal 0.98f need not have the same last
    // bit.
    EXPECT_EQ(b.GetCoefficientUpgradeCost(1, 1), 2.0f / -100.0f + 1.0f);
    EXPECT_EQ(b.GetBeltSpeedPercent(1, 1), 102.0f / 100.0f);
    // The percentage is 100 plus 2 per level, so level 100 gives 300 percent, a factor of 3.
    EXPECT_EQ(b.GetBeltSpeedPercent(1, 100), 3.0f);
    EXPECT_EQ(b.GetChanceDropGoldPostSubject(1, 25), 0.25f);
    EXPECT_EQ(b.GetDurationBoosterAllGold(), 60.0f);
    EXPECT_EQ(b.GetDurationBoosterX2Money(0), 300.0f);
    EXPECT_EQ(b.GetDurationBoosterX2Money(1), 0.0f);
}

// The sanitizer build turns any signed overflow or bad float-to-integer conversion into a failure.
TEST(ExtremeArguments, NeverReachUndefinedBehaviour) {
    const BalanceManager b;
    // 46341 is the smallest int whose square, 2147488281, no longer fits in an int, so it catches
    // a product of two arguments formed in int.
    const std::vector<int> extremes{std::numeric_limits<int>::min(), -1000000, -1, 0, 1, 46341,
                                    std::numeric_limits<int>::max()};
    const std::vector<float> spans{-std::numeric_limits<float>::infinity(), -1.0f, 0.0f, 1e30f,
                                   std::numeric_limits<float>::quiet_NaN()};
    // Collects the results so that no call is left unused. XOR is chosen over a sum because it
    // cannot overflow and trip the sanitizer itself.
    Money any = 0;
    for (int x : extremes) {
        for (int y : extremes) {
            // Entry 1 of a pair belongs to the next level, so at the largest int this also
            // exercises the step past the end of the int range.
            any ^= b.GetProfitProduct(x, y, x)[1] ^ b.GetPriceProduct(x, y, x, y) ^
                   b.GetBonusTapGoldenPackage(x, y);
            any ^= b.GetPriceOfficeMaxStock(x, y, y, x) ^ b.GetPriceOfficeTruckCapacity(y, x, x, y) ^
                   b.GetPriceOfficeTruckSpeed(x, x, y, y);
            any ^= b.GetPriceBeltSpeed(x, y, x) ^ b.GetPriceUpgradeCost(x, y) ^
                   b.GetPriceGoldenPackage(y, x, y) ^ b.GetPriceOfflineEarnings(x, y, y);
            any ^= b.GetAccessLevelOffice(3, x) ^ b.GetProfitUpgradeCost(x, y)[1] ^
                   b.GetProfitBeltSpeed(x, y)[1] ^ b.GetProfitGoldenPackage(x, y)[1] ^
                   b.GetProfitOfflineEarnings(x, y)[1] ^ b.GetProfitOfficeMaxStock(y)[1];
            any ^= b.GetNeedCoinsForLevelUpOnLevel(x) ^ b.GetCoinsForLevelUp(y);
            // The float results go through ToMoney because a plain cast of a value out of range
            // would itself be undefined.
            any ^= ToMoney(b.GetCoefficientUpgradeCost(x, y) + b.GetBeltSpeedPercent(x, y) +
                           b.GetChanceDropGoldPostSubject(x, y));
            for (float span : spans) {
                // The two lists alternate x and y in opposite order, so each office pairs one
                // extreme with the other.
                any ^= b.GetCoinsForOnlineOfflineEarnings(span, x, y, {x, y, x, y, x, y}, {y, x, y, x, y, x});
                any ^= b.GetCoinsForOfflineEarnings(span, x, y, x);
            }
        }
    }
    // No value is checked. Reaching this line is the pass, and streaming the result makes use of
    // it.
    SUCCEED() << any;
}

}  // namespace
}  // namespace Velmora::Engine
