#include "app/SimObserver.h"

#include <algorithm>

#include <fmt/format.h>

#include "conveyor/CollectedPostSubject.h"
#include "conveyor/ConveyorBeltElementController.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/OfficeBranchConveyor.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsCollector.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "economy/BusinessOwner.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "offices/Truck.h"
#include "platform/World.h"

namespace Velmora::App {

namespace {
// Looking for pieces walks every component, so it happens when a location or an office appears,
// and otherwise once in a while; the cheap checks (coins, stocks) run every game second.
constexpr double kQuickCheckPeriod = 1.0;
constexpr double kFullCheckPeriod = 10.0;
// Longer than any wait a running belt makes a parcel do: a hand-over, a full office, a merge.
constexpr double kLongestStill = 30.0;
constexpr float kStillDistance = 1e-4f;

// A parcel rode a belt element once its holder was ever set.
bool RodeBeltElements(const Engine::PostSubject& parcel) {
    return parcel.ConveyorBeltElementController().Token() != nullptr;
}

// The belt a parcel lies on, if that belt is meant to keep it moving: a belt element that holds
// it, the loop, or an office branch. Feeding lanes hold parcels by design while the loop is full.
const Platform::SceneObject* RunningBeltOf(const Engine::PostSubject& parcel) {
    if (!parcel.Owner().ActiveInHierarchy()) {
        return nullptr;
    }
    if (const auto* element = parcel.ConveyorBeltElementController().Get()) {
        const auto items = element->Items();
        if (std::find(items.begin(), items.end(), &parcel) != items.end()) {
            // An element's belt is its parent, named after the element's id in the layout.
            const Platform::SceneObject* belt = element->Owner().Parent();
            return belt != nullptr ? belt : &element->Owner();
        }
    }
    const Platform::SceneObject* parent = parcel.Owner().Parent();
    if (parent != nullptr && (parent->GetComponent<Engine::CycleConveyor>() != nullptr ||
                              parent->GetComponent<Engine::OfficeBranchConveyor>() != nullptr)) {
        return parent;
    }
    return nullptr;
}
}  // namespace

void SimObserver::Update() {
    const double now = GetWorld().Time().Time();
    if (_piecesChanged || !_watchingLocation || now >= _nextFullCheck) {
        _piecesChanged = false;
        _nextFullCheck = now + kFullCheckPeriod;
        _nextQuickCheck = now + kQuickCheckPeriod;
        Attach();
        CheckConservation();
        CheckWallet();
        CheckParcelsMove();
    } else if (now >= _nextQuickCheck) {
        _nextQuickCheck = now + kQuickCheckPeriod;
        CheckWallet();
        CheckParcelsMove();
    }
}

void SimObserver::Attach() {
    Platform::World& world = GetWorld();
    auto once = [this](const auto* piece) {
        std::erase_if(_attached, [](const auto& attached) { return !attached.second->alive; });
        if (std::any_of(_attached.begin(), _attached.end(),
                        [piece](const auto& attached) { return attached.first == piece; })) {
            return false;
        }
        _attached.emplace_back(piece, Platform::TokenOf(piece));
        return true;
    };
    const Platform::LifeTokenPtr& lifetime = Token();
    for (auto* creator : world.FindComponents<Engine::PostSubjectsCreator>()) {
        if (once(creator)) {
            // Parcels made before the creator was watched were made by it.
            if (_counts.created == 0) {
                const auto parcels = world.FindComponents<Engine::PostSubject>();
                _counts.created = static_cast<std::int64_t>(parcels.size());
                for (Engine::PostSubject* parcel : parcels) {
                    Watch(*parcel);
                }
            }
            creator->OnCreatedPostSubject.Subscribe(
                this,
                [this](Engine::PostSubject& parcel) {
                    ++_counts.created;
                    Watch(parcel);
                },
                lifetime);
        }
    }
    for (auto* collector : world.FindComponents<Engine::PostSubjectsCollector>()) {
        if (once(collector)) {
            collector->OnCollect.Subscribe(
                this, [this](const Engine::CollectedPostSubject&) { ++_counts.collected; }, lifetime);
        }
    }
    for (auto* clicker : world.FindComponents<Engine::GoldenPackageClicker>()) {
        if (once(clicker)) {
            clicker->OnClick.Subscribe(
                this, [this](Engine::PostSubject&) { ++_counts.tapped; }, lifetime);
        }
    }
    for (auto* owner : world.FindComponents<Engine::BusinessOwner>()) {
        if (once(owner)) {
            owner->OnAddedCoins.Subscribe(
                this, [this](Money amount) { _coinsEarned += amount; }, lifetime);
            owner->OnBackgroundIncome.Subscribe(
                this, [this](Money amount) { _backgroundIncome += amount; }, lifetime);
        }
    }
    for (auto* locations : world.FindComponents<Core::ILocationManager>()) {
        _watchingLocation = true;
        if (once(locations)) {
            locations->OnLocationLoaded.Subscribe(
                this, [this](int id) { OnLocationLoaded(id); }, lifetime);
            locations->OnLocationUnloading.Subscribe(
                this, [this](int) { OnLocationUnloading(); }, lifetime);
        }
    }
    for (auto* offices : world.FindComponents<Engine::OfficesManager>()) {
        if (once(offices)) {
            offices->OnCreatedOffice.Subscribe(
                this, [this](Engine::IOfficeStockRoom&) { _piecesChanged = true; }, lifetime);
        }
    }
    _owners.clear();
    for (auto* owner : world.FindComponents<Engine::BusinessOwner>()) {
        _owners.emplace_back(owner);
    }
    _offices.clear();
    for (auto* office : world.FindComponents<Engine::Office>()) {
        _offices.emplace_back(office);
    }
    for (auto* levels : world.FindComponents<Core::ILevelManager>()) {
        if (once(levels)) {
            levels->OnLevelUp.Subscribe(
                this,
                [this](int level) {
                    _levelUps.push_back({level, GetWorld().Time().Time()});
                },
                lifetime);
        }
    }
}

void SimObserver::Watch(Engine::PostSubject& parcel) {
    parcel.OnDestroyEvent.Subscribe(
        this,
        [this](Engine::PostSubject& gone) {
            if (RodeBeltElements(gone)) {
                ++_counts.viaBeltElements;
            }
        },
        Token());
}

void SimObserver::OnLocationLoaded(int locationId) {
    _piecesChanged = true;
    // The observer is watching before the first location has finished loading: that one is the
    // start, every later one a travel.
    if (++_locationsLoaded == 1) {
        return;
    }
    const auto* levels = GetWorld().FindComponent<Core::ILevelManager>();
    _travels.push_back(
        {locationId, levels != nullptr ? levels->CurrentLevel() : 0, GetWorld().Time().Time()});
}

void SimObserver::OnLocationUnloading() {
    // Everything of the location goes with it: parcels on its belts were never collected, those in
    // its stocks and on its trucks were collected but will never be shipped.
    const ParcelCounts now = Census();
    _counts.unloaded += now.onBelts + now.inStock + now.onTrucks;
    _unloadedCollected += now.inStock + now.onTrucks;
    _piecesChanged = true;
}

ParcelCounts SimObserver::Census() const {
    ParcelCounts counts = _counts;
    Platform::World& world = GetWorld();
    const auto parcels = world.FindComponents<Engine::PostSubject>();
    counts.onBelts = static_cast<std::int64_t>(parcels.size());
    counts.viaBeltElements +=
        std::count_if(parcels.begin(), parcels.end(),
                      [](const Engine::PostSubject* parcel) { return RodeBeltElements(*parcel); });
    for (const auto* office : world.FindComponents<Engine::Office>()) {
        counts.inStock += static_cast<std::int64_t>(office->Items().size());
    }
    for (const auto* truck : world.FindComponents<Engine::Truck>()) {
        counts.onTrucks += static_cast<std::int64_t>(truck->Items().size());
    }
    // Every collected parcel is in a stock, on a truck, gone with a truck or gone with its location.
    counts.shipped = counts.collected - counts.inStock - counts.onTrucks - _unloadedCollected;
    return counts;
}

void SimObserver::CheckWallet() {
    for (const auto& owner : _owners) {
        if (owner && owner->Coins() < 0) {
            Violation(fmt::format("coins went negative: {}", owner->Coins()));
        }
    }
    for (const auto& office : _offices) {
        if (office && office->Occupancy() > office->MaxStockOccupancy()) {
            Violation(fmt::format("office {} holds {} of at most {}", office->IdInLocation(),
                                  office->Occupancy(), office->MaxStockOccupancy()));
        }
    }
}

void SimObserver::CheckConservation() {
    const ParcelCounts counts = Census();
    // A golden parcel tapped while the collector shrinks it is counted both tapped and collected.
    const std::int64_t unloadedFromBelts = counts.unloaded - _unloadedCollected;
    const std::int64_t accounted = counts.collected + counts.onBelts + counts.tapped + unloadedFromBelts;
    if (accounted < counts.created || accounted > counts.created + counts.tapped) {
        Violation(fmt::format("parcels not conserved: created {}, collected {}, on belts {}, tapped {}",
                              counts.created, counts.collected, counts.onBelts, counts.tapped));
    }
}

void SimObserver::CheckParcelsMove() {
    const double now = GetWorld().Time().Time();
    _seen.clear();
    // Parcels come in creation order, as the last check's list went: one walk pairs them.
    auto before = _still.begin();
    for (Engine::PostSubject* parcel : GetWorld().FindComponents<Engine::PostSubject>()) {
        const Platform::SceneObject* belt = RunningBeltOf(*parcel);
        if (belt == nullptr) {
            continue;
        }
        const glm::vec3 position = parcel->Owner().Position();
        const std::uint64_t order = parcel->CreationOrder();
        while (before != _still.end() && before->order < order) {
            ++before;
        }
        Still still{Platform::Ref<Engine::PostSubject>(parcel), order, position, now};
        if (before != _still.end() && before->order == order &&
            glm::distance(before->position, position) <= kStillDistance) {
            still.since = before->since;
            if (now - still.since > kLongestStill) {
                Violation(fmt::format("a parcel stood still for more than {:.0f} s on {}", kLongestStill,
                                      belt->Name()));
            }
        }
        _seen.push_back(std::move(still));
    }
    _still.swap(_seen);
}

void SimObserver::Violation(std::string text) {
    // Each kind of problem once, with the moment it first happened.
    if (_violations.size() < 20 &&
        std::find(_violationTexts.begin(), _violationTexts.end(), text) == _violationTexts.end()) {
        _violations.push_back(fmt::format("{:.2f} s: {}", GetWorld().Time().Time(), text));
        _violationTexts.push_back(std::move(text));
    }
}

}  // namespace Velmora::App
