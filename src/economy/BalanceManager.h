#pragma once

#include <array>

#include "economy/Money.h"
#include "platform/Component.h"

namespace Velmora::Engine {

// [effect at the given level, effect at the next level]; shops show both, the game uses the first.
using MoneyPair = std::array<Money, 2>;
using IntPair = std::array<int, 2>;

// One entry per office position of a location, position 1 first.
using PerOffice = std::array<int, 6>;

// Every price, effect, threshold, reward and duration of the game. Stateless: callers read the
// levels from storage and pass them in. Fractional work is 32-bit float, one operation at a time in
// the written order, so that every platform pays the same coins. Integer sub-expressions wrap on
// overflow instead of being undefined; no argument is validated. A component of the location so
// that the location's installer can bind it; it needs no scene object to be used.
class BalanceManager : public Platform::Component {
public:
    int GetAccessLevelOffice(int idInLocation, int idLocation) const;

    MoneyPair GetProfitProduct(int idInLocation, int level, int idLocation) const;
    Money GetPriceProduct(int idInLocation, int officeLevel, int locationId, int upgradeCostLevel) const;
    float GetCoefficientUpgradeCost(int locationId, int upgradeCostLevel) const;
    Money GetBonusTapGoldenPackage(int productLevel, int locationId) const;
    IntPair GetProfitUpgradeCost(int locationId, int level) const;

    Money GetPriceOfficeMaxStock(int level, int locationId, int upgradeCostLevel, int idInLocation) const;
    Money GetPriceOfficeTruckCapacity(int level, int locationId, int upgradeCostLevel,
                                      int idInLocation) const;
    Money GetPriceOfficeTruckSpeed(int level, int locationId, int upgradeCostLevel, int idInLocation) const;
    IntPair GetProfitOfficeMaxStock(int level) const;
    IntPair GetProfitOfficeTruckCapacity(int level) const;
    IntPair GetProfitOfficeTruckSpeed(int level) const;

    // The first argument is ignored; callers pass the location id.
    float GetBeltSpeedPercent(int idInLocation, int level) const;
    IntPair GetProfitBeltSpeed(int locationId, int level) const;
    Money GetPriceBeltSpeed(int locationId, int locationLevel, int upgradeCostLevel) const;
    Money GetPriceUpgradeCost(int locationId, int level) const;
    Money GetPriceGoldenPackage(int locationId, int locationLevel, int upgradeCostLevel) const;
    IntPair GetProfitGoldenPackage(int locationId, int level) const;
    Money GetPriceOfflineEarnings(int locationId, int locationLevel, int upgradeCostLevel) const;
    IntPair GetProfitOfflineEarnings(int locationId, int level) const;

    int GetBeltSpeedMaxLevel() const { return 100; }
    int GetUpgradeCostMaxLevel() const { return 25; }
    int GetlGoldenPackageMaxLevel() const { return 25; }
    int GetOfflineEarningsMaxLevel() const { return 100; }

    Money GetNeedCoinsForLevelUpOnLevel(int level) const;
    Money GetCoinsForLevelUp(int level) const;

    // Income of a location over a span of minutes: three truckloads of every open office per minute.
    Money GetCoinsForOnlineOfflineEarnings(float elapsedTimeInMinutes, int locationId, int beltSpeedLevels,
                                           const PerOffice& levelOffices,
                                           const PerOffice& truckCapacities) const;
    // Despite its name the first argument is in seconds.
    Money GetCoinsForOfflineEarnings(float elapsedTimeInMinute, int locationId, int levelOffline,
                                     int generalLevel) const;

    float GetDurationBoosterAllGold() const { return 60.0f; }
    float GetDurationBoosterX2Money(int step) const { return step == 0 ? 300.0f : 0.0f; }

    // Chance from 0 to 1 that a new parcel is golden; 1 or more makes every parcel golden.
    float GetChanceDropGoldPostSubject(int locationId, int locationLevel) const;
};

}  // namespace Velmora::Engine
