/*
 * Answers what an upgrade's level, price, profit and limit are, and carries out its purchase, for
 * eight kinds that differ only in their table row. Each query builds a short-lived context, picks
 * the row by kind, reads the current level through it and hands that level to the row's formula.
 * Buy follows the same path, then checks lock, limit and price before it takes coins and raises
 * the level. Levels live in UpgradeLevels or, for products, in the office type itself, so nothing
 * is cached here.
 */
#include "economy/Upgrades.h"

#include <array>
#include <cstddef>

#include <spdlog/spdlog.h>

#include "catalogs/LevelLimit.h"
#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "economy/BusinessOwner.h"
#include "economy/UpgradeLevels.h"
#include "platform/Container.h"

namespace Velmora::Engine {

namespace {

// What a definition works with: the formulas, the stored levels and the current location.
struct Context {
    // The references make a context valid only while both components live; it is built afresh for
    // each call and not kept.
    const BalanceManager& balance;
    UpgradeLevels& levels;
    int locationId;

    // Reads the current location's level anew each time, so a price computed after a raise of this
    // upgrade would already see the new level.
    int UpgradeCostLevel() const { return levels.Get(LocationUpgrade::UpgradeCost, -1); }
};

// One row of the table, in the manner of a command table: each entry says how to read, price,
// show and raise its level; `raiseBeforePaying` is the one upgrade that is paid for after it
// took effect.
struct UpgradeDefinition {
    int (*level)(const Context&, const UpgradeTarget&);
    // The product row ignores nextLevel, because the office type moves its own level forward.
    void (*raise)(const Context&, const UpgradeTarget&, int nextLevel);
    // `level` is the level now held, even for formulas that expect the next one; the row's
    // function makes that adjustment.
    Money (*price)(const Context&, const UpgradeTarget&, int level);
    MoneyPair (*profit)(const Context&, const UpgradeTarget&, int level);
    // Null makes MaxLevel fall back to kMaxLevel.
    int (*maxLevel)(const BalanceManager&);  // none: only the general bound
    bool raiseBeforePaying;
};

// Most formulas give pairs of int while the table deals in Money, so the two values are widened
// here; the product formula needs no such step.
MoneyPair Widen(const IntPair& pair) {
    return {pair[0], pair[1]};
}

// A target without an office type counts as kind 0, so its office levels are read and stored under
// id 0.
int KindId(const UpgradeTarget& target) {
    return target.officeType != nullptr ? target.officeType->ID() : 0;
}

// The upgrade is a template argument rather than a parameter, which gives every instance the plain
// signature that the table's function pointers need.
template <LocationUpgrade U>
int LocationLevel(const Context& c, const UpgradeTarget&) {
    return c.levels.Get(U, -1);
}
template <LocationUpgrade U>
void RaiseLocation(const Context& c, const UpgradeTarget&, int nextLevel) {
    c.levels.Set(U, nextLevel);
}
template <OfficeUpgrade U>
int OfficeLevel(const Context& c, const UpgradeTarget& target) {
    return c.levels.Get(U, KindId(target));
}
template <OfficeUpgrade U>
void RaiseOffice(const Context& c, const UpgradeTarget& target, int nextLevel) {
    c.levels.Set(U, KindId(target), nextLevel);
}

// Product levels come from the office type, not from UpgradeLevels; without one the level reads 0
// and a raise does nothing.
int ProductLevel(const Context&, const UpgradeTarget& target) {
    return target.officeType != nullptr ? target.officeType->Level() : 0;
}
void RaiseProduct(const Context&, const UpgradeTarget& target, int) {
    if (target.officeType != nullptr) {
        target.officeType->Upgrade();
    }
}

// Prices of the location's upgrades with the discount, and of an office's upgrades; each is the
// price of the level above `level`, as its formula asks.
template <Money (BalanceManager::*Price)(int, int, int) const>
Money DiscountedPrice(const Context& c, const UpgradeTarget&, int level) {
    // The context supplies both the location and the discount level, so the formula receives only
    // the level now held, without adding one.
    return (c.balance.*Price)(c.locationId, level, c.UpgradeCostLevel());
}
// The discount upgrade's own price takes no discount level, so it needs a function apart from
// DiscountedPrice.
Money UpgradeCostPrice(const Context& c, const UpgradeTarget&, int level) {
    return c.balance.GetPriceUpgradeCost(c.locationId, level);
}
template <Money (BalanceManager::*Price)(int, int, int, int) const>
Money OfficePrice(const Context& c, const UpgradeTarget& t, int level) {
    // These formulas take the level being bought, hence the + 1: at level 4 the formula is asked
    // for 5. Their argument order also differs from that of the location formulas.
    return (c.balance.*Price)(level + 1, c.locationId, c.UpgradeCostLevel(), t.idInLocation);
}
Money ProductPrice(const Context& c, const UpgradeTarget& t, int level) {
    return c.balance.GetPriceProduct(t.idInLocation, level, c.locationId, c.UpgradeCostLevel());
}

template <IntPair (BalanceManager::*Profit)(int, int) const>
MoneyPair LocationProfit(const Context& c, const UpgradeTarget&, int level) {
    return Widen((c.balance.*Profit)(c.locationId, level));
}
template <IntPair (BalanceManager::*Profit)(int) const>
MoneyPair OfficeProfit(const Context& c, const UpgradeTarget&, int level) {
    // Office profit depends on the level alone; neither the location nor the office's place in it
    // enters.
    return Widen((c.balance.*Profit)(level));
}
MoneyPair ProductProfit(const Context& c, const UpgradeTarget& t, int level) {
    return c.balance.GetProfitProduct(t.idInLocation, level, c.locationId);
}

template <int (BalanceManager::*Max)() const>
int LastLevel(const BalanceManager& balance) {
    return (balance.*Max)();
}

using B = BalanceManager;
using L = LocationUpgrade;
using O = OfficeUpgrade;

// In the order of UpgradeKind.
constexpr std::array<UpgradeDefinition, 8> kDefinitions{{
    {&LocationLevel<L::BeltSpeed>, &RaiseLocation<L::BeltSpeed>, &DiscountedPrice<&B::GetPriceBeltSpeed>,
     &LocationProfit<&B::GetProfitBeltSpeed>, &LastLevel<&B::GetBeltSpeedMaxLevel>, false},
    {&LocationLevel<L::UpgradeCost>, &RaiseLocation<L::UpgradeCost>, &UpgradeCostPrice,
     &LocationProfit<&B::GetProfitUpgradeCost>, &LastLevel<&B::GetUpgradeCostMaxLevel>, true},
    {&LocationLevel<L::GoldenPackage>, &RaiseLocation<L::GoldenPackage>,
     &DiscountedPrice<&B::GetPriceGoldenPackage>, &LocationProfit<&B::GetProfitGoldenPackage>,
     &LastLevel<&B::GetlGoldenPackageMaxLevel>, false},
    {&LocationLevel<L::OfflineEarnings>, &RaiseLocation<L::OfflineEarnings>,
     &DiscountedPrice<&B::GetPriceOfflineEarnings>, &LocationProfit<&B::GetProfitOfflineEarnings>,
     &LastLevel<&B::GetOfflineEarningsMaxLevel>, false},
    {&OfficeLevel<O::MaxStock>, &RaiseOffice<O::MaxStock>, &OfficePrice<&B::GetPriceOfficeMaxStock>,
     &OfficeProfit<&B::GetProfitOfficeMaxStock>, nullptr, false},
    {&OfficeLevel<O::TruckCapacity>, &RaiseOffice<O::TruckCapacity>,
     &OfficePrice<&B::GetPriceOfficeTruckCapacity>, &OfficeProfit<&B::GetProfitOfficeTruckCapacity>, nullptr,
     false},
    {&OfficeLevel<O::TruckSpeed>, &RaiseOffice<O::TruckSpeed>, &OfficePrice<&B::GetPriceOfficeTruckSpeed>,
     &OfficeProfit<&B::GetProfitOfficeTruckSpeed>, nullptr, false},
    {&ProductLevel, &RaiseProduct, &ProductPrice, &ProductProfit, nullptr, false},
}};

// The kind is used directly as an unchecked index, so a new UpgradeKind needs its row at the same
// position in the table.
const UpgradeDefinition& Definition(UpgradeKind kind) {
    return kDefinitions[static_cast<std::size_t>(kind)];
}

}  // namespace

void Upgrades::Inject(Platform::Container& container) {
    _balanceManager = container.TryResolve<BalanceManager>();
    _upgradeLevels = container.TryResolve<UpgradeLevels>();
    _businessOwner = container.TryResolve<BusinessOwner>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
    _levelManager = container.TryResolve<Core::ILevelManager>();
}

// Stricter than LocationId, which falls back to 0: a purchase needs a real location. Buy tests
// this itself, while the queries below do not and rely on the balance and the levels being
// present.
bool Upgrades::Ready() const {
    return _balanceManager && _upgradeLevels && _locationManager &&
           _locationManager->LocationType() != nullptr;
}

// Without a location (a lone office in a test or a benchmark) prices are those of location 0.
int Upgrades::LocationId() const {
    const Core::ILocationManager* locations = _locationManager.Get();
    const LocationType* location = locations != nullptr ? locations->LocationType() : nullptr;
    return location != nullptr ? location->ID() : 0;
}

int Upgrades::Level(UpgradeKind kind, const UpgradeTarget& target) const {
    return Definition(kind).level(Context{*_balanceManager, *_upgradeLevels, LocationId()}, target);
}

Money Upgrades::Price(UpgradeKind kind, const UpgradeTarget& target) const {
    const Context context{*_balanceManager, *_upgradeLevels, LocationId()};
    const UpgradeDefinition& definition = Definition(kind);
    // The level is read with the same context as the price, so the result is the cost of the next
    // step from where the target stands now.
    return definition.price(context, target, definition.level(context, target));
}

MoneyPair Upgrades::Profit(UpgradeKind kind, const UpgradeTarget& target) const {
    const Context context{*_balanceManager, *_upgradeLevels, LocationId()};
    const UpgradeDefinition& definition = Definition(kind);
    return definition.profit(context, target, definition.level(context, target));
}

int Upgrades::MaxLevel(UpgradeKind kind) const {
    const UpgradeDefinition& definition = Definition(kind);
    return definition.maxLevel != nullptr ? definition.maxLevel(*_balanceManager) : kMaxLevel;
}

bool Upgrades::IsLocked(UpgradeKind kind, const UpgradeTarget& target) const {
    if (kind != UpgradeKind::Product) {
        return false;
    }
    // Only products have an access level. With an access level of 5, a player at 4 is locked out
    // and one at 5 is not; without a level manager the product stays locked.
    const int access = _balanceManager->GetAccessLevelOffice(target.idInLocation, LocationId());
    return !_levelManager || _levelManager->CurrentLevel() < access;
}

bool Upgrades::Buy(UpgradeKind kind, const UpgradeTarget& target) {
    if (!Ready() || !_businessOwner) {
        return false;
    }
    const Context context{*_balanceManager, *_upgradeLevels, LocationId()};
    const UpgradeDefinition& definition = Definition(kind);
    // Read once and reused for the limit, the price and the raise, so all three refer to the same
    // step: from level 3, the price is that of reaching 4 and 4 is what gets stored.
    const int level = definition.level(context, target);
    if (IsLocked(kind, target) || level >= MaxLevel(kind)) {
        return false;
    }
    const Money price = definition.price(context, target, level);
    // A price of zero passes and still goes through TakeCoins; only negative ones are refused.
    // ToMoney turns positive infinity into the smallest count, so a price that overflowed that way
    // would stop here.
    if (price < 0) {
        spdlog::error("upgrade {} at level {} priced {}: refused", static_cast<int>(kind), level, price);
        return false;
    }
    if (definition.raiseBeforePaying) {
        // The level rises before TakeCoins can refuse, so the balance is compared first and a
        // player short of coins leaves the level untouched. The price was computed before the
        // raise, so the new discount level does not alter what this purchase costs.
        if (_businessOwner->Coins() < price) {
            return false;
        }
        definition.raise(context, target, level + 1);
        return _businessOwner->TakeCoins(price);
    }
    // For the other kinds payment comes first: a refusal leaves the level as it was, and listeners
    // to a level change run only after the coins were taken.
    if (!_businessOwner->TakeCoins(price)) {
        return false;
    }
    definition.raise(context, target, level + 1);
    return true;
}

}  // namespace Velmora::Engine
