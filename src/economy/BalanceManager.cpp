/*
 * Turns levels and ids into prices, effects and income by fixed formulas. A typical price takes a
 * power of the level, multiplies it by the squared location id, adds Base, passes the sum through
 * TruncateToWholeCoins and applies the factor from GetCoefficientUpgradeCost before ToMoney.
 * Effects come back as pairs from LevelAndNext or Doubled, and other formulas here read element 0,
 * the effect at the given level. The two income methods build on those effects, so changing an
 * effect also changes what is earned. No state is kept, so calls may come in any order.
 */
#include "economy/BalanceManager.h"

#include <cmath>
#include <cstdint>

namespace Velmora::Engine {

namespace {

// Integer sub-expressions wrap like two's-complement hardware instead of being undefined.
int Add(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int Mul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
Money Add64(Money a, Money b) {
    return static_cast<Money>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
Money Mul64(Money a, Money b) {
    return static_cast<Money>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

float Float(int value) {
    return static_cast<float>(value);
}
float Float(Money value) {
    return static_cast<float>(value);
}
float Pow(float base, float exponent) {
    return powf(base, exponent);
}

// The location's scale: the square of its id, and 100 × (id − 1) added to every price.
float Sq(int locationId) {
    return Float(locationId) * Float(locationId);
}
// Location 1 adds 0 and location 3 adds 200; an id of 0 would give -100, since nothing clamps it.
float Base(int locationId) {
    return Float(Add(Mul(100, locationId), -100));
}

IntPair LevelAndNext(int level) {
    return {level, Add(level, 1)};
}
// One level more adds 2, hence the offset + 2 in the second element: level 7 with offset 100 gives
// {114, 116}.
IntPair Doubled(int level, int offset) {
    return {Add(Mul(2, level), offset), Add(Mul(2, level), offset + 2)};
}

// Shared by the three office upgrades, which differ only in the exponent. The level is multiplied
// in once more, so exponent 1.5 grows as level^2.5. Level 4, location 2, position 1: 4^1.5 = 8,
// then 8 × 4 × 4 × 1 = 128, plus 100 is 228; at upgrade cost level 5 the factor 0.9 makes that
// 205.2 before ToMoney.
Money OfficeUpgradePrice(const BalanceManager& balance, float exponent, int level, int locationId,
                         int upgradeCostLevel, int idInLocation) {
    const float a = Pow(Float(level), exponent);
    const float b = Pow(Float(idInLocation), 1.4f);
    const float x = a * Float(level) * Sq(locationId) * b + Base(locationId);
    return ToMoney(TruncateToWholeCoins(x) * balance.GetCoefficientUpgradeCost(locationId, upgradeCostLevel));
}

}  // namespace

// Positions 3 to 6 open five levels apart: at 5, 10, 15 and 20 in location 1, and at 30 to 45 in
// location 2. Other positions return 0.
int BalanceManager::GetAccessLevelOffice(int idInLocation, int idLocation) const {
    int offset = 0;
    switch (idInLocation) {
        case 3:
            offset = 20;
            break;
        case 4:
            offset = 15;
            break;
        case 5:
            offset = 10;
            break;
        case 6:
            offset = 5;
            break;
        default:
            return 0;
    }
    return Add(Mul(25, idLocation), -offset);
}

// Linear in the level: position 4 in location 1 has 4^1.5 × 1 = 8, so level 3 gives {24, 32}.
MoneyPair BalanceManager::GetProfitProduct(int idInLocation, int level, int idLocation) const {
    const float a = Pow(Float(idLocation), 1.5f);
    float b = Pow(Float(idInLocation), 1.5f);
    b = b * a;
    return {ToMoney(b * Float(level)), ToMoney(b * Float(Add(level, 1)))};
}

// Grows as level^2.5, since the level is in both the power and n. Position 1, level 4, location 1:
// 8 × 8 × 1 + 0 = 64 before the discount.
Money BalanceManager::GetPriceProduct(int idInLocation, int officeLevel, int locationId,
                                      int upgradeCostLevel) const {
    const float a = Pow(Float(officeLevel), 1.5f);
    const int n = Mul(Mul(2, idInLocation), officeLevel);
    const float x = a * Float(n) * Sq(locationId) + Base(locationId);
    return ToMoney(TruncateToWholeCoins(x) * GetCoefficientUpgradeCost(locationId, upgradeCostLevel));
}

// The discount as a factor: level 0 gives 1, level 5 takes off 10 percent and gives 0.9, level 25
// gives 0.5. There is no clamp, so level 50 would bring it to 0 and higher levels below 0.
float BalanceManager::GetCoefficientUpgradeCost(int locationId, int upgradeCostLevel) const {
    const int percent = GetProfitUpgradeCost(locationId, upgradeCostLevel)[0];
    return Float(percent) / -100.0f + 1.0f;
}

// Level 4 in location 2 pays 8 × 5 × 4 + 10 + 100 = 270. This is a reward, so the upgrade cost
// discount plays no part.
Money BalanceManager::GetBonusTapGoldenPackage(int productLevel, int locationId) const {
    const float x = Pow(Float(productLevel), 1.5f) * 5.0f * Sq(locationId) + 10.0f + Base(locationId);
    return ToMoney(x);
}

IntPair BalanceManager::GetProfitUpgradeCost(int, int level) const {
    return Doubled(level, 0);
}

Money BalanceManager::GetPriceOfficeMaxStock(int level, int locationId, int upgradeCostLevel,
                                             int idInLocation) const {
    return OfficeUpgradePrice(*this, 1.45f, level, locationId, upgradeCostLevel, idInLocation);
}

Money BalanceManager::GetPriceOfficeTruckCapacity(int level, int locationId, int upgradeCostLevel,
                                                  int idInLocation) const {
    return OfficeUpgradePrice(*this, 1.5f, level, locationId, upgradeCostLevel, idInLocation);
}

Money BalanceManager::GetPriceOfficeTruckSpeed(int level, int locationId, int upgradeCostLevel,
                                               int idInLocation) const {
    return OfficeUpgradePrice(*this, 1.35f, level, locationId, upgradeCostLevel, idInLocation);
}

IntPair BalanceManager::GetProfitOfficeMaxStock(int level) const {
    return LevelAndNext(level);
}
IntPair BalanceManager::GetProfitOfficeTruckCapacity(int level) const {
    return LevelAndNext(level);
}
IntPair BalanceManager::GetProfitOfficeTruckSpeed(int level) const {
    return LevelAndNext(level);
}

// The percentage as a multiplier: level 0 gives 1.0 and level 10 gives 1.2.
float BalanceManager::GetBeltSpeedPercent(int idInLocation, int level) const {
    return Float(GetProfitBeltSpeed(idInLocation, level)[0]) / 100.0f;
}

IntPair BalanceManager::GetProfitBeltSpeed(int, int level) const {
    return Doubled(level, 100);
}

Money BalanceManager::GetPriceBeltSpeed(int locationId, int locationLevel, int upgradeCostLevel) const {
    const float a = Pow(Float(locationLevel), 1.6f);
    float x = a * Float(locationLevel);
    x = x + x;
    x = Sq(locationId) * x;
    x = x + Base(locationId);
    return ToMoney(TruncateToWholeCoins(x) * GetCoefficientUpgradeCost(locationId, upgradeCostLevel));
}

// The one upgrade price without the discount, which this upgrade itself raises. Level 1 in
// location 2 costs 5 × 4 + 100 = 120.
Money BalanceManager::GetPriceUpgradeCost(int locationId, int level) const {
    float x = Pow(Float(level), 1.9f) * 5.0f;
    x = Sq(locationId) * x;
    x = x + Base(locationId);
    return ToMoney(x);
}

// Scales with the cube of the location id instead of Sq: level 1 in location 3 is 2 × 27 + 200 =
// 254 before the discount.
Money BalanceManager::GetPriceGoldenPackage(int locationId, int locationLevel, int upgradeCostLevel) const {
    const float a = Pow(Float(locationLevel), 1.8f);
    const float b = Pow(Float(locationId), 3.0f);
    float x = a + a;
    x = b * x;
    x = x + Base(locationId);
    return ToMoney(TruncateToWholeCoins(x) * GetCoefficientUpgradeCost(locationId, upgradeCostLevel));
}

IntPair BalanceManager::GetProfitGoldenPackage(int, int level) const {
    return LevelAndNext(level);
}

Money BalanceManager::GetPriceOfflineEarnings(int locationId, int locationLevel, int upgradeCostLevel) const {
    const float a = Pow(Float(locationLevel), 1.5f);
    float x = a * 3.0f;
    x = Sq(locationId) * x;
    x = x + Base(locationId);
    return ToMoney(TruncateToWholeCoins(x) * GetCoefficientUpgradeCost(locationId, upgradeCostLevel));
}

IntPair BalanceManager::GetProfitOfflineEarnings(int, int level) const {
    return Doubled(level, 0);
}

// Past level 20 both curves carry on from their level-20 value with a smaller base; the constants
// are exactly 1.53^20 and 1.4^20 as floats.
Money BalanceManager::GetNeedCoinsForLevelUpOnLevel(int level) const {
    const float a = Pow(1.53f, Float(level));
    const float b = Pow(Float(level), 1.2f) * 20.0f;
    // The second branch counts levels from 20, so its power is 1 at level 20 and the two curves
    // meet there.
    if (level <= 20) {
        return ToMoney((a + 5.0f) + b);
    }
    return ToMoney(b + ((Pow(1.3f, Float(Add(level, -20))) * 4941.15478515625f) + 5.0f));
}

// Also sets the cap in GetCoinsForOfflineEarnings, so a change here moves both.
Money BalanceManager::GetCoinsForLevelUp(int level) const {
    if (level <= 20) {
        return ToMoney((Pow(1.4f, Float(level)) + 30.0f) + Float(Mul(5, level)));
    }
    return ToMoney(((Pow(1.2f, Float(Add(level, -20))) * 836.6822509765625f) + 30.0f) + Float(Mul(5, level)));
}

Money BalanceManager::GetCoinsForOnlineOfflineEarnings(float elapsedTimeInMinutes, int locationId,
                                                       int beltSpeedLevels, const PerOffice& levelOffices,
                                                       const PerOffice& truckCapacities) const {
    Money sum = 0;
    for (int i = 0; i < 6; ++i) {
        // An office at level 0 or below adds nothing, whatever its capacity.
        if (levelOffices[i] > 0) {
            const Money profit = GetProfitProduct(i + 1, levelOffices[i], locationId)[0];
            sum = Add64(sum, Mul64(profit, truckCapacities[i]));
        }
    }
    const float percent = Float(GetProfitBeltSpeed(locationId, beltSpeedLevels)[0]);
    // The percentage already includes the base 100, so belt level 0 multiplies by 2 and level 50
    // by 3. A sum of 8 at belt level 0 gives 24 × 200 / 100 = 48 coins a minute.
    float x = (percent + 100.0f) * Float(Mul64(3, sum));
    x = x / 100.0f;
    return ToMoney(TruncateToWholeCoins(x) * elapsedTimeInMinutes);
}

// Pays minutes × percent × 50, limited to twice the level-up reward of the general level. One hour
// (3600) at offline level 2 gives 60 × 4 × 50 = 12000, while the cap at general level 0 is 2 × 31
// = 62, so 62 is paid.
Money BalanceManager::GetCoinsForOfflineEarnings(float elapsedTimeInMinute, int locationId, int levelOffline,
                                                 int generalLevel) const {
    const int percent = GetProfitOfflineEarnings(locationId, levelOffline)[0];
    const Money cap = Mul64(2, GetCoinsForLevelUp(generalLevel));
    constexpr float oneDayInMinutes = 1440.0f;
    float minutes = elapsedTimeInMinute / 60.0f;
    if (minutes > oneDayInMinutes) {
        minutes = oneDayInMinutes;
    }
    float x = minutes * Float(percent) * 50.0f;
    x = TruncateToWholeCoins(x);
    return ToMoney(x < Float(cap) ? x : Float(cap));
}

// Each level adds one percentage point: level 5 gives 0.05 and level 25 gives 0.25.
float BalanceManager::GetChanceDropGoldPostSubject(int locationId, int locationLevel) const {
    return Float(GetProfitGoldenPackage(locationId, locationLevel)[0]) / 100.0f;
}

}  // namespace Velmora::Engine
