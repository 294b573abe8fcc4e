#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Engine {
class BusinessOwner;
class Office;
class PostSubject;
}  // namespace Velmora::Engine

namespace Velmora::App {

struct ParcelCounts {
    std::int64_t created = 0;
    std::int64_t collected = 0;  // reached an office's stock
    std::int64_t shipped = 0;    // left on a truck: collected less what is in stocks and on trucks
    std::int64_t tapped = 0;
    std::int64_t onBelts = 0;
    std::int64_t inStock = 0;
    std::int64_t onTrucks = 0;
    std::int64_t unloaded = 0;         // destroyed with a location the player left
    std::int64_t viaBeltElements = 0;  // rode at least one belt element
};

struct Travel {
    int location = 0;
    int level = 0;
    double gameSeconds = 0.0;
};

struct LevelUp {
    int level = 0;
    double gameSeconds = 0.0;
};

// Watches a running game for the simulator: counts parcels along their road, records level-ups
// and checks the invariants a player relies on (coins never negative, every stock within its
// maximum, parcels conserved, no parcel standing still on a belt meant to run). It subscribes to the
// location's pieces as they appear.
class SimObserver : public Platform::Component {
public:
    void Update() override;

    // Parcels on belts, in stock and on trucks, counted now.
    ParcelCounts Census() const;
    const std::vector<LevelUp>& LevelUps() const { return _levelUps; }
    const std::vector<std::string>& Violations() const { return _violations; }
    Money CoinsEarned() const { return _coinsEarned; }
    // Every completed location load after the first.
    const std::vector<Travel>& Travels() const { return _travels; }
    Money BackgroundIncome() const { return _backgroundIncome; }

private:
    void Attach();
    void CheckWallet();
    void CheckConservation();
    void CheckParcelsMove();
    void Watch(Engine::PostSubject& parcel);
    void Violation(std::string text);
    void OnLocationLoaded(int locationId);
    void OnLocationUnloading();

    ParcelCounts _counts;
    std::vector<LevelUp> _levelUps;
    std::vector<std::string> _violations;
    // The pieces watched, with their lives: a piece of a later location may take a freed address.
    std::vector<std::pair<const void*, Platform::LifeTokenPtr>> _attached;
    Money _coinsEarned = 0;
    Money _backgroundIncome = 0;
    std::vector<Travel> _travels;
    int _locationsLoaded = 0;
    // Parcels that had reached a stock or a truck when their location went: collected, not shipped.
    std::int64_t _unloadedCollected = 0;
    std::vector<std::string> _violationTexts;
    std::vector<Platform::Ref<Engine::BusinessOwner>> _owners;
    std::vector<Platform::Ref<Engine::Office>> _offices;
    // Where each parcel on a running belt was last seen to move, and when.
    struct Still {
        Platform::Ref<Engine::PostSubject> parcel;
        std::uint64_t order = 0;  // the parcel's creation order: both lists below follow it
        glm::vec3 position{0.0f};
        double since = 0.0;
    };
    std::vector<Still> _still;
    std::vector<Still> _seen;  // the check's new list, kept to trade buffers with _still
    double _nextQuickCheck = 0.0;
    double _nextFullCheck = 0.0;
    bool _piecesChanged = true;
    bool _watchingLocation = false;
};

}  // namespace Velmora::App
