#pragma once

#include <string>

#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora {
class LocationTypesManager;
}
namespace Velmora::Core {
class StoredValuesOfCore;
class ILevelManager;
class ILocationManager;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BalanceManager;
class OfflineController;
class UpgradeLevels;

// The player's wallet: one coin balance for the whole game, saved under one key, so every
// location's business owner shows the same coins. Earnings may be multiplied by a rate (the
// double-money booster); the level progress hears of them before the rate.
class BusinessOwner : public Platform::Component {
public:
    // Authored configuration.
    bool _testMode = false;  // every addition counts a thousand times
    std::string _keyCoins = "BusinessOwner Coins";
    // Longest stretch of play, in seconds, whose earnings a kill may lose.
    double _saveInterval = 1.0;

    Platform::Event<Money> OnChangedCoins;  // the new balance
    Platform::Event<Money> OnAddedCoins;    // an amount earned, before the rate
    Platform::Event<Money> OnTakenCoins;    // a price paid
    Platform::Event<Money> OnRefusedCoins;  // a price the balance could not pay
    // What the other locations earned in one tick of the play clock, before the rate.
    Platform::Event<Money> OnBackgroundIncome;

    Money Coins() const { return _coins; }
    float Rate() const { return _rate; }
    void SetRate(float rate) { _rate = rate; }

    // A negative amount, or one that would carry the balance past the largest count, is refused
    // and logged: a formula that overflowed can never add or remove coins.
    void AddCoins(Money value, bool withAddedToProgressGame, bool withRate);
    // False, with no change, when the balance is too small or the payment is negative (logged).
    bool TakeCoins(Money value);

    Money GetSavedCoins();
    void SetSavedCoins(Money value);

    // Income of a location over `elapsedTime` seconds, from that location's stored levels (read
    // from the upgrade levels, so no office needs to exist).
    Money GetCoinsOnElapsedTimeOfflineController(int locationId, float elapsedTime);
    // Background income of the other reached locations, per tick of the offline controller.
    void OnElapsedTimeOfflineController(float elapsedTime);

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void MarkChanged();
    void Save();

    Money _coins = 0;
    float _rate = 1.0f;
    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<OfflineController> _offlineController;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<UpgradeLevels> _upgradeLevels;
    Platform::Ref<LocationTypesManager> _locationTypesManager;
    // The balance is restored at injection; until then there is nothing of ours to save.
    bool _restored = false;
    bool _unsaved = false;
    double _lastSaveTime = -1e300;
};

}  // namespace Velmora::Engine
