/*
 * Shows the tutorial hints one at a time: a finger is made for a step and moved each frame until
 * the player acts or the target is gone. Most steps open from game events, whose handlers ask
 * Open, create the finger and start a tracking routine; the swipe and scroll routines wait for
 * their turn instead. Each step runs through BeginStep, SubscribeCompletion and Track, which
 * closes with EndStep. The stored state under the step's key and the _isActiveTutorialStep flag
 * together decide whether a step may open.
 */
#include "tutorial/TutorialView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "catalogs/LocationType.h"
#include "catalogs/LocationTypesManager.h"
#include "conveyor/ConveyerCycleSwipeController.h"
#include "conveyor/ConveyorCycleManager.h"
#include "conveyor/ConveyorManager.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/ILevelController.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "input/LocationScrollController.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "offices/Truck.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialFingerView.h"
#include "ui/GameView.h"
#include "ui/ItemShopOffice.h"
#include "ui/LevelView.h"
#include "ui/OfficeShop.h"
#include "ui/OfficeView.h"

namespace Velmora::Engine {

namespace Keys = TutorialKeys;
using Platform::Ref;

namespace {

// The swipe hint's finger glides along the small loop's belt at the pace of a turn of 255 degrees a
// second on a circle of 0.75: on our loop a circle that size would lie mostly over the grass inside
// it, where a press scrolls the map instead of swiping the belt.
constexpr float kSwipeUnitsPerSecond = 0.75f * 255.0f * 3.14159265f / 180.0f;
constexpr glm::vec3 kOfficeFingerOffset{0.0f, 0.0f, 0.65f};

// The scroll hint's path in canvas units: down on the left, up on the right.
constexpr float kScrollLeftX = -350.0f;
constexpr float kScrollRightX = 350.0f;
// Every turn of the path overwrites x with the left or right value, so what lasts of these two
// points is the heights, -600 and 700.
constexpr glm::vec2 kScrollBottom{350.0f, -600.0f};
constexpr glm::vec2 kScrollTop{350.0f, 700.0f};
// Time for one leg, not the whole loop: 1300 canvas units in 3 seconds, so down and up take 6.
constexpr float kScrollSeconds = 3.0f;

bool Travelling(TruckState state) {
    return state == TruckState::TravellingForward || state == TruckState::TravellingBack;
}

}  // namespace

void TutorialView::Inject(Platform::Container& container) {
    _officesManager = container.TryResolve<OfficesManager>();
    _storedValuesOfCore = container.TryResolve<Core::StoredValuesOfCore>();
    _conveyerCycleSwipeController = container.TryResolve<ConveyerCycleSwipeController>();
    _conveyorManager = container.TryResolve<ConveyorManager>();
    _levelController = container.TryResolve<Core::ILevelController>();
    _levelManager = container.TryResolve<Core::ILevelManager>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
    _locationTypesManager = container.TryResolve<LocationTypesManager>();
    _levelView = container.TryResolve<LevelView>();
    _officeShop = container.TryResolve<OfficeShop>();
    _officeView = container.TryResolve<OfficeView>();
    _gameView = container.TryResolve<GameView>();
    _locationScrollController = container.TryResolve<LocationScrollController>();
    _postSubjectsCreator = container.TryResolve<PostSubjectsCreator>();
    ReleaseInterruptedSteps();
}

void TutorialView::ReleaseInterruptedSteps() {
    // The flag is set only when a store is at hand, so an injection without one leaves the work to
    // a later injection. After that it must not run again: InProcess could then belong to a step
    // whose finger is showing now.
    if (_interruptedStepsReleased || !_storedValuesOfCore) {
        return;
    }
    _interruptedStepsReleased = true;
    for (const char* key : Keys::kAll) {
        if (CheckStateTutorialStep(key) == TutorialState::InProcess) {
            spdlog::info("tutorial: step '{}' was showing when the game stopped; it is offered again", key);
            SetStateTutorialStep(key, TutorialState::NotComplete);
        }
    }
}

void TutorialView::InstallBindings(Platform::Container& /*container*/) {}

void TutorialView::ReInjectInstaller(Platform::Container& container) {
    // Off the sources of the last injection first; then the sources of this load, so that the
    // handlers stand on the managers of the location that is loaded now.
    Unsubscribe();
    container.Inject(*this);
    if (InLocationOne()) {
        Subscribe();
    }
}

bool TutorialView::InLocationOne() const {
    const Velmora::LocationType* location = _locationManager ? _locationManager->LocationType() : nullptr;
    return location != nullptr && location->ID() == 1;
}

// A missing source costs only its own hint. Each subscription needs its counterpart in
// Unsubscribe, or the handler would stay on the old source after a reload. Trucks and office
// upgrades are watched from OnCreatedOffice instead.
void TutorialView::Subscribe() {
    if (OfficesManager* offices = _officesManager.Get()) {
        offices->OnCreatedOffice.Subscribe(this, &TutorialView::OnCreatedOffice);
    }
    if (Core::ILevelController* controller = _levelController.Get()) {
        controller->OnCanRaiseLevel.Subscribe(this, &TutorialView::OnCanRaiseLevel);
    }
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelUp.Subscribe(this, &TutorialView::OnLevelUp);
    }
    if (OfficeShop* shop = _officeShop.Get(); shop != nullptr && shop->BeltSpeedItem()) {
        shop->BeltSpeedItem()->OnAvailableUpgrade.Subscribe(this,
                                                            &TutorialView::OnAvailableUpgradeBeltSpeedItem);
    }
    if (PostSubjectsCreator* creator = _postSubjectsCreator.Get()) {
        creator->OnCreatedPostSubject.Subscribe(this, &TutorialView::OnCreatedPostSubject);
    }
}

// Works on the references as they stand, so it has to run before Inject replaces them; later it
// would search the new sources and leave the handlers on the old ones.
void TutorialView::Unsubscribe() {
    if (OfficesManager* offices = _officesManager.Get()) {
        offices->OnCreatedOffice.Unsubscribe(this, &TutorialView::OnCreatedOffice);
    }
    if (Core::ILevelController* controller = _levelController.Get()) {
        controller->OnCanRaiseLevel.Unsubscribe(this, &TutorialView::OnCanRaiseLevel);
    }
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelUp.Unsubscribe(this, &TutorialView::OnLevelUp);
    }
    if (OfficeShop* shop = _officeShop.Get(); shop != nullptr && shop->BeltSpeedItem()) {
        shop->BeltSpeedItem()->OnAvailableUpgrade.Unsubscribe(this,
                                                              &TutorialView::OnAvailableUpgradeBeltSpeedItem);
    }
    if (PostSubjectsCreator* creator = _postSubjectsCreator.Get()) {
        creator->OnCreatedPostSubject.Unsubscribe(this, &TutorialView::OnCreatedPostSubject);
    }
}

// Reads a step's state and repairs the store on the way. A stored 7, for example, maps to
// NotComplete (0); 0 differs from 7, so a warning is logged and 0 is written. Without a store each
// step reads as NotComplete.
TutorialState TutorialView::CheckStateTutorialStep(const std::string& key) {
    if (!_storedValuesOfCore) {
        return TutorialState::NotComplete;
    }
    const std::int32_t stored = _storedValuesOfCore->Get<std::int32_t>(key);
    const TutorialState state = ReadTutorialState(*_storedValuesOfCore, key);
    if (static_cast<std::int32_t>(state) != stored) {
        spdlog::warn("tutorial: step '{}' holds {}, which is no state; it reads as NotComplete", key, stored);
        SetStateTutorialStep(key, state);
    }
    return state;
}

// Does nothing without a store, so a completed step is then not remembered and can be offered
// again.
void TutorialView::SetStateTutorialStep(const std::string& key, TutorialState state) {
    if (_storedValuesOfCore) {
        _storedValuesOfCore->Set<std::int32_t>(key, static_cast<std::int32_t>(state));
    }
}

TutorialFingerView& TutorialView::Instantiate(const Platform::Template& fingerTemplate) {
    Platform::SceneObject& object = GetWorld().GetResources().Instantiate(fingerTemplate, &Owner());
    auto* finger = object.GetComponent<TutorialFingerView>();
    if (finger == nullptr) {
        throw std::logic_error("tutorial: the finger template '" + fingerTemplate.Name() +
                               "' has no TutorialFingerView on its root");
    }
    return *finger;
}

// Throws when the template is missing. Callers create the finger before they mark a step
// InProcess, so a failure here leaves the stored state as it was.
TutorialFingerView& TutorialView::CreateFinger(float durationCycle) {
    if (!_tutorialFingerViewTemplate) {
        throw std::logic_error("tutorial: no finger template");
    }
    TutorialFingerView& finger = Instantiate(*_tutorialFingerViewTemplate);
    finger.SetDuration(durationCycle);
    return finger;
}

TutorialFingerView& TutorialView::CreateSimpleFinger() {
    if (!_tutorialSimpleFingerViewTemplate) {
        throw std::logic_error("tutorial: no simple finger template");
    }
    return Instantiate(*_tutorialSimpleFingerViewTemplate);
}

// The gate for the steps that events open. An event that comes while another finger stands is
// dropped, not queued, and its hint waits for the next such event.
bool TutorialView::Open(const char* key) {
    return !_isActiveTutorialStep && CheckStateTutorialStep(key) == TutorialState::NotComplete;
}

void TutorialView::Start() {
    if (CheckStateTutorialStep(Keys::kConveyerSwipe) == TutorialState::NotComplete) {
        StartRoutine(TrackingForConveyerSwipe());
    }
}

// ---- Triggers

void TutorialView::OnCreatedOffice(IOfficeStockRoom& stockRoom) {
    auto* office = dynamic_cast<Office*>(&stockRoom);
    if (office == nullptr) {
        return;
    }
    // The office's number picks the hint. Offices 1 and 2 are only watched from here on; for
    // office 3 the routine starts now and waits its turn.
    switch (office->IdInLocation()) {
        case 1:
            if (Engine::Truck* truck = office->Truck()) {
                WatchTruck(*truck);
            }
            break;
        case 2:
            WatchOfficeUpgrades(*office);
            break;
        case 3:
            if (CheckStateTutorialStep(Keys::kScrollLocation) == TutorialState::NotComplete) {
                StartRoutine(WaitForBeginTutorialScrollLocation(Keys::kScrollLocation));
            }
            break;
        default:
            break;
    }
}

// Tied to the office: it goes with the office and is never removed before.
void TutorialView::WatchOfficeUpgrades(Office& office) {
    Ref<Office> officeRef(&office);
    office.OnAvailableUpgrades.Subscribe(
        this,
        [this, officeRef] {
            // Tested when the event fires: by then the office may be gone, the step done or
            // another finger showing.
            if (!officeRef || !Open(Keys::kAvailableUpgradesOffice)) {
                return;
            }
            TutorialFingerView& finger = CreateFinger(kFingerCycleSeconds);
            SetStateTutorialStep(Keys::kAvailableUpgradesOffice, TutorialState::InProcess);
            StartRoutine(TrackingForAvailableUpgradesOffice(officeRef, &finger));
        },
        Token());
}

void TutorialView::WatchTruck(Truck& truck) {
    Ref<Truck> truckRef(&truck);
    // What "TruckLoadingUp" read when this truck last began loading.
    auto lastLoadingState = std::make_shared<TutorialState>(TutorialState::NotComplete);
    // The remembered state is in a shared_ptr because it must last from one event to the next, and
    // each truck has its own.
    truck.OnChangedState.Subscribe(
        this,
        [this, truckRef, lastLoadingState](TruckState state) {
            if (truckRef) {
                OnTruckChangedState(*truckRef, state, *lastLoadingState);
            }
        },
        Token());
}

// Offers the speed-up hint only on a trip whose loading began with the loading hint already
// Complete. When the first loading opens that hint, InProcess is remembered, so the trip after it
// shows nothing even if the player tapped in time. The next loading then remembers Complete, and
// the drive that follows can open kTruckSpeedUp.
void TutorialView::OnTruckChangedState(Truck& truck, TruckState state, TutorialState& lastLoadingState) {
    if (state == TruckState::Loading) {
        if (Open(Keys::kTruckLoadingUp)) {
            TutorialFingerView& finger = CreateFinger(kFingerCycleSeconds);
            SetStateTutorialStep(Keys::kTruckLoadingUp, TutorialState::InProcess);
            StartRoutine(TrackingForTruckLoadingUp(&truck, &finger));
        }
        lastLoadingState = CheckStateTutorialStep(Keys::kTruckLoadingUp);
    } else if (Travelling(state) && lastLoadingState == TutorialState::Complete &&
               Open(Keys::kTruckSpeedUp)) {
        TutorialFingerView& finger = CreateFinger(kFingerCycleSeconds);
        SetStateTutorialStep(Keys::kTruckSpeedUp, TutorialState::InProcess);
        StartRoutine(TrackingForTruckSpeedUp(&truck, &finger));
    }
}

void TutorialView::OnCanRaiseLevel() {
    if (!_levelManager || !Open(Keys::kTutorialCanRaiseLevel)) {
        return;
    }
    const int level = _levelManager->CurrentLevel();
    if (level != 1 && level != 2) {
        return;
    }
    TutorialFingerView& finger = CreateFinger(kFingerCycleSeconds);
    SetStateTutorialStep(Keys::kTutorialCanRaiseLevel, TutorialState::InProcess);
    // Without a level view the button is null; Track then ends the step at its first check, which
    // destroys the finger and puts the state back to NotComplete.
    StartRoutine(TrackingForCanRaiseLevel(_levelView ? _levelView->LevelUpUIButton() : nullptr, &finger));
}

void TutorialView::OnLevelUp(int /*level*/) {
    // The current level, not the argument: the level controller has already moved it on.
    if (!_levelManager || !_locationTypesManager || !_gameView || !Open(Keys::kAvailableNextLocation)) {
        return;
    }
    const int level = _levelManager->CurrentLevel();
    bool reachable = false;
    // Index 0 is left out, so a location type after the first must be within reach. An access
    // level of 5 counts at level 5 but not at 4.
    for (int index = 1; index < _locationTypesManager->Count() && !reachable; ++index) {
        reachable = _locationTypesManager->GetByIndex(index)->AccessLevel() <= level;
    }
    if (!reachable) {
        return;
    }
    TutorialFingerView& finger = CreateFinger(kFingerCycleSeconds);
    // InProcess is not written for this step: the store keeps NotComplete while the finger stands
    // and goes to Complete on the click, so EndStep has nothing to take back.
    StartRoutine(TrackingForAvailableNextLocation(_gameView->OpenChangeLocationViewUIBUtton(), &finger));
}

void TutorialView::OnAvailableUpgradeBeltSpeedItem() {
    if (!_officeShop || !_officeShop->BeltSpeedItem() || !Open(Keys::kUpgradeBeltSpeedItem)) {
        return;
    }
    TutorialFingerView& finger = CreateFinger(kFingerCycleSeconds);
    StartRoutine(
        TrackingForAvailableUpgradeBeltSpeedItem(_officeShop->BeltSpeedItem()->UpgradeButton(), &finger));
}

void TutorialView::OnCreatedPostSubject(PostSubject& postSubject) {
    if (postSubject.PriceType() != PostSubjectPriceType::Gold || !Open(Keys::kAvailablePostSubjectGold)) {
        return;
    }
    TutorialFingerView& finger = CreateFinger(kFingerCycleSeconds);
    StartRoutine(TrackingForAvailablePostSubjectGold(&postSubject, &finger));
}

// ---- Steps

std::shared_ptr<TutorialView::Step> TutorialView::BeginStep(const char* key, Platform::SceneObject* target,
                                                            Ref<TutorialFingerView> finger) {
    // Closes Open for other steps until EndStep. The tracking functions without a co_await get
    // here during the call itself, before StartRoutine receives their routine.
    _isActiveTutorialStep = true;
    _shownKey = key;
    _shownFinger = finger;
    _shownTarget = target;
    spdlog::debug("tutorial: step '{}' shown at {:.1f} s", key, GetWorld().Time().Time());
    // Shared with the completion handler, which can outlive the routine and still needs the key
    // and the flag.
    auto step = std::make_shared<Step>();
    step->key = key;
    return step;
}

void TutorialView::EndStep(const Step& step, Ref<TutorialFingerView> finger) {
    spdlog::debug("tutorial: step '{}' ends at {:.1f} s, {}", step.key, GetWorld().Time().Time(),
                  step.onClicked ? "done" : "without the action");
    // InProcess at this point means that the finger went without the action, so the step is
    // offered again; Complete, written by the completion handler, stays.
    if (CheckStateTutorialStep(step.key) == TutorialState::InProcess) {
        SetStateTutorialStep(step.key, TutorialState::NotComplete);
    }
    if (finger) {
        GetWorld().Destroy(finger->Owner());
    }
    _isActiveTutorialStep = false;
    _shownKey.clear();
    _shownFinger = nullptr;
    _shownTarget = nullptr;
}

// Completes a step the first time `event` fires and `accept`, if given, agrees; a refused event
// leaves the subscription in place. The step's address is the subscriber key, and the handler
// holds the step itself, so the address stays valid while it is subscribed.
template <class Source, class... Args>
void TutorialView::SubscribeCompletion(const std::shared_ptr<Step>& step, Source& source,
                                       Platform::Event<Args...> Source::*event,
                                       std::function<bool()> accept) {
    Ref<Source> sourceRef(&source);
    // Left subscribed when the step ends without the action: the action performed later still
    // completes it.
    (source.*event)
        .Subscribe(
            step.get(),
            [this, step, sourceRef, event, accept = std::move(accept)](Args...) {
                if (accept && !accept()) {
                    return;
                }
                // Track sees this at its next check and ends the routine; if the step is already
                // over, only the stored state matters.
                step->onClicked = true;
                if (Source* alive = sourceRef.Get()) {
                    (alive->*event).Unsubscribe(step.get());
                }
                // A hint shown several times without the action leaves a handler each time. One
                // action can then fire them all, and only the first finds the step incomplete and
                // logs.
                if (CheckStateTutorialStep(step->key) != TutorialState::Complete) {
                    spdlog::debug("tutorial: step '{}' complete", step->key);
                }
                SetStateTutorialStep(step->key, TutorialState::Complete);
            },
            Token());
}

// The frame loop that all steps share. `place` runs only after the finger and `showing` were
// tested in the same frame, so the placing functions use their target without a test. The
// parameters are values because the coroutine needs them across frames, when references could
// dangle.
Platform::Routine TutorialView::Track(std::shared_ptr<Step> step, Ref<TutorialFingerView> finger,
                                      std::function<bool()> showing,
                                      std::function<void(TutorialFingerView&)> place) {
    while (!step->onClicked && finger && showing()) {
        place(*finger);
        co_await Platform::NextFrame();
    }
    EndStep(*step, finger);
}

// An ordinary function that returns Track's routine, not a coroutine: the step begins and the
// subscription stands as soon as it is called.
Platform::Routine TutorialView::TrackingForTruckLoadingUp(Ref<Truck> truck, Ref<TutorialFingerView> finger) {
    auto step = BeginStep(Keys::kTruckLoadingUp, truck ? &truck->Owner() : nullptr, finger);
    if (truck) {
        SubscribeCompletion(step, *truck, &Truck::OnSpeedUpLoading);
    }
    return Track(
        step, finger, [truck] { return truck && truck->State() == TruckState::Loading; },
        [truck](TutorialFingerView& view) { view.SetPositionByWorldPosition(truck->Owner().Position()); });
}

// As for loading, but the finger stays while the truck moves in either direction, and stopping
// ends the step.
Platform::Routine TutorialView::TrackingForTruckSpeedUp(Ref<Truck> truck, Ref<TutorialFingerView> finger) {
    auto step = BeginStep(Keys::kTruckSpeedUp, truck ? &truck->Owner() : nullptr, finger);
    if (truck) {
        SubscribeCompletion(step, *truck, &Truck::OnSpeedUpMoving);
    }
    return Track(
        step, finger, [truck] { return truck && Travelling(truck->State()); },
        [truck](TutorialFingerView& view) { view.SetPositionByWorldPosition(truck->Owner().Position()); });
}

// Shared by three hints that differ only in key and button. A null button ends the step at Track's
// first check.
Platform::Routine TutorialView::TrackingForButton(const char* key, Ref<Platform::Button> button,
                                                  Ref<TutorialFingerView> finger) {
    auto step = BeginStep(key, button ? &button->Owner() : nullptr, finger);
    if (button) {
        SubscribeCompletion(step, *button, &Platform::Button::OnClick);
    }
    return Track(
        step, finger, [button] { return static_cast<bool>(button); },
        [button](TutorialFingerView& view) {
            // A button that is not on the screen (its panel closed) has nothing to point at.
            const auto* rect = button->Owner().GetComponent<Platform::RectTransform>();
            // The step goes on while the finger is hidden; once the button is active again,
            // SetPosition below brings it back.
            if (rect == nullptr || !button->Owner().ActiveInHierarchy()) {
                view.Owner().SetActive(false);
                return;
            }
            view.SetPosition(TutorialFingerView::WorldPositionOf(*rect));
        });
}

Platform::Routine TutorialView::TrackingForCanRaiseLevel(Ref<Platform::Button> button,
                                                         Ref<TutorialFingerView> finger) {
    return TrackingForButton(Keys::kTutorialCanRaiseLevel, std::move(button), std::move(finger));
}

Platform::Routine TutorialView::TrackingForAvailableNextLocation(Ref<Platform::Button> button,
                                                                 Ref<TutorialFingerView> finger) {
    return TrackingForButton(Keys::kAvailableNextLocation, std::move(button), std::move(finger));
}

Platform::Routine TutorialView::TrackingForAvailableUpgradeBeltSpeedItem(Ref<Platform::Button> button,
                                                                         Ref<TutorialFingerView> finger) {
    return TrackingForButton(Keys::kUpgradeBeltSpeedItem, std::move(button), std::move(finger));
}

Platform::Routine TutorialView::TrackingForAvailableUpgradesOffice(Ref<Office> office,
                                                                   Ref<TutorialFingerView> finger) {
    auto step = BeginStep(Keys::kAvailableUpgradesOffice, office ? &office->Owner() : nullptr, finger);
    if (OfficeView* window = _officeView.Get(); window != nullptr && office) {
        // Only this office's window completes it; another office's leaves it waiting.
        SubscribeCompletion(step, *window, &OfficeView::OnShown, [this, office] {
            return office && _officeView && _officeView->Office() == office.Get();
        });
    }
    return Track(
        step, finger, [office] { return static_cast<bool>(office); },
        [office](TutorialFingerView& view) {
            view.SetPositionByWorldPosition(office->Owner().Position() + kOfficeFingerOffset);
        });
}

Platform::Routine TutorialView::TrackingForAvailablePostSubjectGold(Ref<PostSubject> postSubject,
                                                                    Ref<TutorialFingerView> finger) {
    auto step =
        BeginStep(Keys::kAvailablePostSubjectGold, postSubject ? &postSubject->Owner() : nullptr, finger);
    if (postSubject) {
        // The tap writes Complete to the store; the destroy handler below only raises the flag
        // that stops Track, so a later gold parcel can open the step again.
        SubscribeCompletion(step, *postSubject, &PostSubject::OnClick);
        // A parcel collected or destroyed before the tap ends the step without completing it.
        postSubject->OnDestroyEvent.Subscribe(
            step.get(), [step](PostSubject&) { step->onClicked = true; }, Token());
    }
    return Track(
        step, finger, [postSubject] { return static_cast<bool>(postSubject); },
        [postSubject](TutorialFingerView& view) {
            view.SetPositionByWorldPosition(postSubject->Owner().Position());
        });
}

Platform::Routine TutorialView::TrackingForConveyerSwipe() {
    co_await Platform::WaitSeconds(kSwipeDelaySeconds);
    // Waits for its turn instead of giving up, since no event would bring this hint back.
    while (_isActiveTutorialStep) {
        co_await Platform::NextFrame();
    }
    TutorialFingerView& finger = CreateSimpleFinger();
    // Looked up after the waits: a raw pointer kept while the routine is suspended could outlive
    // its object.
    ConveyerCycleSwipeController* swipe = _conveyerCycleSwipeController.Get();
    auto step = BeginStep(Keys::kConveyerSwipe, swipe != nullptr ? &swipe->Owner() : nullptr, &finger);
    if (swipe != nullptr) {
        SubscribeCompletion(step, *swipe, &ConveyerCycleSwipeController::OnSwiped);
    }
    // Refs, because the routine uses them over many frames, during which the belt can be
    // destroyed. `centre` only has to exist; the path comes from the loop's spline.
    Ref<Platform::SceneObject> centre;
    Ref<CycleConveyor> loop;
    if (const ConveyorManager* conveyors = _conveyorManager.Get()) {
        centre = conveyors->SmallConveyor().Owner().FindDescendant(kSwipeCentreName);
        loop = conveyors->SmallConveyor()._conveyer;
    }
    // Distance along the belt, changed by `place` through a reference. It stays valid because this
    // coroutine is suspended at the co_await below until Track is done.
    float travelled = 0.0f;
    std::function<bool()> showing = [centre, loop] {
        // A length of zero would make the fmod below return NaN.
        return centre && loop && loop->Spline().Length() > 0.0f;
    };
    std::function<void(TutorialFingerView&)> place = [this, loop, &travelled](TutorialFingerView& view) {
        const Platform::Curve& curve = loop->Spline();
        // At 60 frames a second a step is about 3.34 / 60 = 0.056 units. On a belt 10 units long,
        // 9.98 becomes 10.036 and wraps to 0.036, which starts the next lap.
        travelled =
            std::fmod(travelled + kSwipeUnitsPerSecond * GetWorld().Time().DeltaTime(), curve.Length());
        // The curve's point is in the loop's own space, so the loop's transform comes before the
        // camera's projection.
        view.SetPositionByWorldPosition(
            loop->Owner().TransformPoint(curve.Interpolate(curve.DistanceToTF(travelled))));
    };
    // Built before it is awaited: temporaries inside a co_await expression are not safe here.
    Platform::Routine tracking = Track(step, &finger, std::move(showing), std::move(place));
    co_await tracking;
}

// The key is taken by value, so the coroutine has its own string however long it waits.
Platform::Routine TutorialView::WaitForBeginTutorialScrollLocation(std::string key) {
    while (_isActiveTutorialStep) {
        co_await Platform::NextFrame();
    }
    // Tested after the wait, as an injection may have changed the reference meanwhile. Nothing is
    // written yet, so the skipped step stays as stored.
    if (!_locationScrollController) {
        spdlog::warn("tutorial: no location scroll controller in this location; the '{}' step is skipped",
                     key);
        co_return;
    }
    TutorialFingerView& finger = CreateSimpleFinger();
    SetStateTutorialStep(key, TutorialState::InProcess);
    Platform::Routine tracking = TrackingForScrollLocation(_locationScrollController, &finger);
    co_await tracking;
}

// A coroutine, because `place` holds references to locals of this frame; returning Track's routine
// directly, as the truck hints do, would leave them dangling.
Platform::Routine TutorialView::TrackingForScrollLocation(Ref<LocationScrollController> controller,
                                                          Ref<TutorialFingerView> finger) {
    auto step = BeginStep(Keys::kScrollLocation, controller ? &controller->Owner() : nullptr, finger);
    if (controller) {
        SubscribeCompletion(step, *controller, &LocationScrollController::OnChangedProgress);
    }
    glm::vec2 top = kScrollTop;
    glm::vec2 bottom = kScrollBottom;
    float elapsedTime = 0.0f;
    bool fromTop = false;
    std::function<bool()> showing = [controller] { return static_cast<bool>(controller); };
    std::function<void(TutorialFingerView&)> place = [this, &top, &bottom, &elapsedTime,
                                                      &fromTop](TutorialFingerView& view) {
        const float delta = GetWorld().Time().DeltaTime();
        // The clock runs forward on the way down and backward on the way up. On the first frame
        // fromTop is false and t is 0 or less, so the branch below picks the left side and starts
        // the way down.
        elapsedTime += fromTop ? delta : -delta;
        const float t = elapsedTime / kScrollSeconds;
        // Copied before a turn changes x, so the frame of the turn still finishes the old leg at
        // (-350, -600); the next one goes on at x = 350.
        const glm::vec2 from = top;
        const glm::vec2 to = bottom;
        if (t >= 1.0f && fromTop) {
            top.x = bottom.x = kScrollRightX;
            fromTop = false;
        } else if (t <= 0.0f && !fromTop) {
            top.x = bottom.x = kScrollLeftX;
            fromTop = true;
        }
        // After 1.5 seconds t is 0.5 and y is 700 - 1300 * 0.5 = 50. The clamp holds the finger at
        // the end of a leg when a frame carries t outside 0..1.
        view.SetPositionAnchoredPosition(from + (to - from) * std::clamp(t, 0.0f, 1.0f));
    };
    // Ends with its controller too: a finger left in another location would wait for good.
    Platform::Routine tracking = Track(step, finger, std::move(showing), std::move(place));
    co_await tracking;
}

}  // namespace Velmora::Engine
