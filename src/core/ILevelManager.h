#pragma once

#include "platform/Event.h"

namespace Velmora::Core {

// The player's level: loads the saved one, persists the next one and relays the level controller.
class ILevelManager {
public:
    virtual ~ILevelManager() = default;

    virtual int CurrentLevel() const = 0;
    // -1 loads the saved level.
    virtual void Load(int levelId) = 0;
    virtual void RestartLevel() = 0;
    virtual void NextLevel() = 0;
    virtual void SkipLevel() = 0;
    virtual void Ready() = 0;

    Platform::Event<int> OnLevelLoaded;
    Platform::Event<int> OnLevelPassed;
    Platform::Event<int> OnLevelUp;
    Platform::Event<int> OnLevelFail;
    Platform::Event<int> OnLevelRestarted;
    Platform::Event<int> OnLevelSkip;
};

}  // namespace Velmora::Core
