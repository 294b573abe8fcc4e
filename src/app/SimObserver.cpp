#include "app/SimObserver.h"

#include <algorithm>

#include <fmt/format.h>

#include "conveyor/CollectedPostSubject.h"
#include "conveyor/GoldenPackageClicker.h"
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
    } else if (now >= _nextQuickCheck) {
        _nextQuickCheck = now + kQuickCheckPeriod;
        CheckWallet();
    }
}

void SimObserver::Attach() {
    Platform::World& world = GetWorld();
    auto once = [this](const void* piece) {
        if (std::find(_attached.begin(), _attached.end(), piece) != _attached.end()) {
            return false;
        }
        _attached.push_back(piece);
        return true;
    };
    const Platform::LifeTokenPtr& lifetime = Token();
    for (auto* creator : world.FindComponents<Engine::PostSubjectsCreator>()) {
        if (once(creator)) {
            // Parcels made before the creator was watched were made by it.
            if (_counts.created == 0) {
                _counts.created =
                    static_cast<std::int64_t>(world.FindComponents<Engine::PostSubject>().size());
            }
            creator->OnCreatedPostSubject.Subscribe(
                this, [this](Engine::PostSubject&) { ++_counts.created; }, lifetime);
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
                this, [this](Engine::Office&) { _piecesChanged = true; }, lifetime);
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
    counts.onBelts = static_cast<std::int64_t>(world.FindComponents<Engine::PostSubject>().size());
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

void SimObserver::Violation(std::string text) {
    // Each kind of problem once, with the moment it first happened.
    if (_violations.size() < 20 &&
        std::find(_violationTexts.begin(), _violationTexts.end(), text) == _violationTexts.end()) {
        _violations.push_back(fmt::format("{:.2f} s: {}", GetWorld().Time().Time(), text));
        _violationTexts.push_back(std::move(text));
    }
}

}  // namespace Velmora::App
