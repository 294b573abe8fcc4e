#pragma once

#include <string>

#include "economy/Money.h"
#include "economy/Upgrades.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Text;
}

namespace Velmora::Core {
class IVibrationManager;
}

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;
class ItemInOfficeView;
class Office;
class OfficesManager;

// The window of one office: its three own upgrades (maximum stock, truck capacity, truck speed).
// A tap on an office building opens it for that office; balance changes keep the last office
// shown up to date, open or not.
class OfficeView : public Platform::Component {
public:
    static constexpr const char* kShowEvent = "OfficeView - Show";

    // Authored configuration.
    Platform::Ref<Platform::Text> _titleText;  // "{1}" the office kind's id, "{2}" its parcel kind
    Platform::Ref<ItemInOfficeView> _maxStock;
    Platform::Ref<ItemInOfficeView> _truckCapacity;
    Platform::Ref<ItemInOfficeView> _truckSpeed;

    // Raised after the window was asked to show.
    Platform::Event<> OnShown;

    Engine::Office* Office() const { return _office.Get(); }

    void OnShowOfficeView(Engine::Office& office);
    void SetOffice(Engine::Office& office);
    void SetTitleWindow(int officeTypeId, const std::string& title);
    void OnClickMaxStock();
    void OnClickTruckCapacity();
    void OnClickTruckSpeed();
    void UpdateUI();
    void OnChangedCoins(Money coins);
    void Vibro();

    void Inject(Platform::Container& container) override;
    // The injection step: follows the taps on offices and the balance.
    void Init() override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    // Buys through the upgrade table; a refused purchase only refreshes the rows.
    void Buy(UpgradeKind kind);

    TextForReplace _titleTextForReplace;
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<Upgrades> _upgrades;
    Platform::Ref<Engine::Office> _office;
};

}  // namespace Velmora::Engine
