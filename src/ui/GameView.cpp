/*
 * Runs the game screen and carries delivery payments from truck to wallet. A payment spawns a
 * floating amount and a coin, and records a Flight shared between the _flights list and the coin's
 * callback. The arrival credits the flight and drops it from the list; unloading, pausing or
 * destroying the view credits what is still in the air ahead of time. The flight's credited flag
 * joins these paths, so the first to reach the wallet pays and the others add nothing. Inject has
 * to fill the manager references before ReInjectInstaller can subscribe through them.
 */
#include "ui/GameView.h"

#include "core/ContainerBindingExt.h"
#include "core/ILocationManager.h"
#include "core/ISoundManager.h"
#include "core/IVibrationManager.h"
#include "economy/BusinessOwner.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "offices/Truck.h"
#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/BoosterAllGoldView.h"
#include "ui/BoosterX2MoneyView.h"
#include "ui/CoinView.h"
#include "ui/CoinsView.h"
#include "ui/EarnedCoinsView.h"
#include "ui/OfficeShop.h"
#include "ui/ProductShop.h"
#include "ui/TopBarView.h"

namespace Velmora::Engine {

void GameView::Inject(Platform::Container& container) {
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    _soundManager = container.TryResolve<Core::ISoundManager>();
    _businessOwner = container.TryResolve<BusinessOwner>();
    _officesManager = container.TryResolve<OfficesManager>();
    _camera = container.TryResolve<Platform::Camera>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
}

void GameView::Awake() {
    if (_openChangeLocationViewUIButton) {
        _openChangeLocationViewUIButton->OnClick.Subscribe(this, &GameView::OnClickOpenChangeLocation);
    }
}

void GameView::OnDestroy() {
    // Coins still flying lose their receiver with this view, since their callbacks check that it
    // exists, so they are paid here.
    CreditCoinsInFlight();
    if (_locationManager) {
        _locationManager->OnLocationUnloading.Unsubscribe(this, &GameView::OnLocationUnloading);
    }
    if (_openChangeLocationViewUIButton) {
        _openChangeLocationViewUIButton->OnClick.Unsubscribe(this, &GameView::OnClickOpenChangeLocation);
    }
    if (OfficesManager* manager = _officesManager.Get()) {
        manager->OnGetProfitOffice.Unsubscribe(this, &GameView::OnGetProfitOffice);
    }
}

void GameView::InstallBindings(Platform::Container& container) {
    // The top bar and both shops must be assigned, as they are used without a check. The boosters
    // are optional, but as a pair: with one missing the other is not bound either.
    Core::ContainerBindingExt::BindAsCachedFromInstance<Engine::TopBarView>(container, _topBarView.Get());
    Core::ContainerBindingExt::BindAsCachedFromInstance<OfficeShop>(container, _officeShop.Get());
    Core::ContainerBindingExt::BindAsCachedFromInstance<ProductShop>(container, _productShop.Get());
    _topBarView->InstallBindings(container);
    _officeShop->InstallBindings(container);
    _productShop->InstallBindings(container);
    if (_boosterAllGoldView && _boosterX2MoneyView) {
        Core::ContainerBindingExt::BindAsCachedFromInstance<BoosterAllGoldView>(container,
                                                                                _boosterAllGoldView.Get());
        Core::ContainerBindingExt::BindAsCachedFromInstance<BoosterX2MoneyView>(container,
                                                                                _boosterX2MoneyView.Get());
        _boosterAllGoldView->InstallBindings(container);
        _boosterX2MoneyView->InstallBindings(container);
    }
}

void GameView::ReInjectInstaller(Platform::Container& container) {
    // This view is injected first, so the subscriptions at the end go to the managers of the new
    // container.
    container.Inject(*this);
    container.Inject(*_topBarView);
    container.Inject(*_officeShop);
    container.Inject(*_productShop);
    _topBarView->ReInjectInstaller(container);
    _officeShop->ReInjectInstaller(container);
    _productShop->ReInjectInstaller(container);
    if (_boosterAllGoldView && _boosterX2MoneyView) {
        container.Inject(*_boosterAllGoldView);
        container.Inject(*_boosterX2MoneyView);
        _boosterAllGoldView->ReInjectInstaller(container);
        _boosterX2MoneyView->ReInjectInstaller(container);
    }
    if (OfficesManager* manager = _officesManager.Get()) {
        manager->OnGetProfitOffice.Subscribe(this, &GameView::OnGetProfitOffice);
    }
    if (_locationManager) {
        _locationManager->OnLocationUnloading.Subscribe(this, &GameView::OnLocationUnloading);
    }
}

void GameView::UpdateUI() {
    _topBarView->UpdateUI();
    _officeShop->UpdateUI();
    _productShop->UpdateUI();
}

void GameView::OnClickOpenChangeLocation() {
    Platform::UiSystem::Of(GetWorld()).Send(kChangeLocationShowEvent);
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

void GameView::OnGetProfitOffice(Office& office, Money coins) {
    if (!_businessOwner || !_earnedCoinsViewTemplate) {
        return;
    }
    if (_soundManager) {
        _soundManager->Play(Core::GameSound::TruckDeparture);
    }
    // The amount floats over the truck's parent if it has one, else over the truck, and over the
    // office when there is no truck.
    glm::vec3 anchor = office.Owner().Position();
    if (const Engine::Truck* truck = office.Truck()) {
        const Platform::SceneObject* parent = truck->Owner().Parent();
        anchor = parent != nullptr ? parent->Position() : truck->Owner().Position();
    }
    Platform::SceneObject& object = GetWorld().GetResources().Instantiate(
        *_earnedCoinsViewTemplate, _floatersParent ? _floatersParent.Get() : &Owner());
    auto* earned = object.GetComponent<EarnedCoinsView>();
    if (earned == nullptr) {
        throw std::logic_error("game view: the template '" + _earnedCoinsViewTemplate->Name() +
                               "' has no EarnedCoinsView on its root");
    }
    // Shown with the rate of now; credited with the rate of the coin's arrival.
    earned->SetCoins(ToMoney(_businessOwner->Rate() * static_cast<float>(coins)));
    // The camera goes in before the position, which depends on what that camera sees.
    earned->SetCamera(_camera);
    earned->SetPosition(anchor);
    earned->Run();
    CoinView& coin = earned->CoinView();
    coin.Init(_topBarView->CoinsView().IconRt(), Owner());
    // The flight keeps the amount before the rate: 100 coins at a rate of 2 are shown as 200 and
    // recorded as 100. The callback shares ownership, so the record outlives its removal from the
    // list.
    auto flight = std::make_shared<Flight>(Flight{coins});
    _flights.push_back(flight);
    coin.Run([view = Platform::Ref<GameView>(this), flight] {
        if (GameView* self = view.Get()) {
            self->OnCoinArrived(flight);
        }
    });
}

void GameView::OnCoinArrived(const std::shared_ptr<Flight>& flight) {
    // A flight paid early still gets its effect and sound; Credit then does nothing for it.
    _topBarView->CoinsView().RunAddedCoinEffect();
    if (_soundManager) {
        _soundManager->Play(Core::GameSound::CoinArrival);
    }
    Credit(*flight);
    // Erased by pointer, so another flight with the same amount stays.
    std::erase(_flights, flight);
}

void GameView::Credit(Flight& flight) {
    if (flight.credited) {
        return;
    }
    // Without a wallet the flag stays false, so a later call can still pay. It is set before
    // AddCoins so that a nested call from there cannot pay the flight again.
    if (BusinessOwner* owner = _businessOwner.Get()) {
        flight.credited = true;
        owner->AddCoins(flight.coins, true, true);
    }
}

void GameView::CreditCoinsInFlight() {
    // Paid flights stay in the list: their coins are still in the air, and OnCoinArrived removes
    // them.
    for (const std::shared_ptr<Flight>& flight : _flights) {
        Credit(*flight);
    }
}

// Amounts before the rate, with paid flights counted as zero: 100 already credited and 50 waiting
// give 50.
Money GameView::CoinsInFlight() const {
    Money sum = 0;
    for (const std::shared_ptr<Flight>& flight : _flights) {
        sum += flight->credited ? 0 : flight->coins;
    }
    return sum;
}

void GameView::OnLocationUnloading(int /*locationId*/) {
    // The wallet goes with the location and saves on its way out: pay it first.
    CreditCoinsInFlight();
}

void GameView::OnApplicationPause(bool paused) {
    // A paused game may never come back (a phone ends it in the background).
    if (paused) {
        // After a resume the coins may fly on, but their arrival does not pay again.
        CreditCoinsInFlight();
    }
}

}  // namespace Velmora::Engine
