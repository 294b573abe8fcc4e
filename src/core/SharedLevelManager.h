#pragma once

#include "core/LevelManager.h"

namespace Velmora::Core {

class ILocationManager;

// The level manager of the game: one level for all locations with no upper bound; a fresh player
// in location 1 starts at level 1.
class SharedLevelManager : public LevelManager {
public:
    void Inject(Platform::Container& container) override;

    void SaveNextAvailableLevel() override;
    int GetMaxLevel() override;
    int GetSavedLevel() override;
    // Drops every level-loaded subscriber made so far, the main manager's one-frame refresh with it.
    void Ready() override;

private:
    Platform::Ref<ILocationManager> _locationManager;
};

}  // namespace Velmora::Core
