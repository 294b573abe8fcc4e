#pragma once

#include <cstdint>

#include "economy/BalanceManager.h"
#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora {
class OfficeType;
}
namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BusinessOwner;
class UpgradeLevels;

// Everything the player can buy: the four upgrades of the location, the three of an office and
// the office's own level (the product).
enum class UpgradeKind : std::int32_t {
    BeltSpeed,
    UpgradeCost,
    GoldenPackage,
    OfflineEarnings,
    MaxStock,
    TruckCapacity,
    TruckSpeed,
    Product,
};

// What an upgrade is bought for. The location's upgrades need nothing; an office's upgrades and
// its level need its kind and its position in the location (1 to 6).
struct UpgradeTarget {
    Velmora::OfficeType* officeType = nullptr;
    int idInLocation = 0;
};

// One table of upgrade definitions (level, price, effect, last level, order of payment) and the
// single purchase operation that the office shop, the product shop and the office window call.
// Prices are always those of the level above the current one.
class Upgrades : public Platform::Component {
public:
    int Level(UpgradeKind kind, const UpgradeTarget& target = {}) const;
    Money Price(UpgradeKind kind, const UpgradeTarget& target = {}) const;
    // [effect at the current level, effect at the next level]
    MoneyPair Profit(UpgradeKind kind, const UpgradeTarget& target = {}) const;
    // The last level that can be bought; kMaxLevel where the kind has none of its own.
    int MaxLevel(UpgradeKind kind) const;
    // An office that the player's level has not opened yet.
    bool IsLocked(UpgradeKind kind, const UpgradeTarget& target = {}) const;
    // Buys the next level: refused (false, nothing changes) while locked, at the last level, with
    // a price that is not a payment, or without enough coins. Otherwise takes the price and raises
    // the level by one, in the kind's order: the upgrade-cost discount is raised before it is paid
    // for, so the balance change that follows shows every price with the new discount.
    bool Buy(UpgradeKind kind, const UpgradeTarget& target = {});

    // The formulas, levels and wallet have come with the location.
    bool Ready() const;

    void Inject(Platform::Container& container) override;

private:
    int LocationId() const;

    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<UpgradeLevels> _upgradeLevels;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<Core::ILevelManager> _levelManager;
};

}  // namespace Velmora::Engine
