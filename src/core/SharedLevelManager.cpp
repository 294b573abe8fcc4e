#include "core/SharedLevelManager.h"

#include <limits>
#include <stdexcept>

#include "catalogs/LocationType.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "platform/Container.h"

namespace Velmora::Core {

void SharedLevelManager::Inject(Platform::Container& container) {
    LevelManager::Inject(container);
    _locationManager = container.Resolve<ILocationManager>();
}

void SharedLevelManager::SaveNextAvailableLevel() {
    Stored().Set<int>(KeyStoredLevel(), _currentLevel + 1);
}

int SharedLevelManager::GetMaxLevel() {
    return std::numeric_limits<int>::max();
}

int SharedLevelManager::GetSavedLevel() {
    const int saved = Stored().GetInRange(KeyStoredLevel(), {0, StoredLimits::kMaxLevel, 0});
    const LocationType* location = _locationManager->LocationType();
    if (location == nullptr) {
        throw std::logic_error("SharedLevelManager: the saved level was read with no location loaded");
    }
    // Play starts at level 1 wherever it starts; a level below that (a fresh save that begins
    // outside location 1, or a damaged value) reads as 1 and is stored as 1.
    if (saved < 1) {
        Stored().Set<int>(KeyStoredLevel(), 1);
        return 1;
    }
    return saved;
}

void SharedLevelManager::Ready() {
    ClearOnLevelLoadedEvent();
}

}  // namespace Velmora::Core
