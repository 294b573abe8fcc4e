#pragma once

#include <string>

#include "core/ILevelManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Core {

class ILevelController;
class StoredValuesOfCore;

// The player's level. Loads the saved level after each location load, persists the next level
// when the level rises and relays the current location's level controller as its own events. The
// variants override how the level is saved, found and bounded.
class LevelManager : public Platform::Component, public ILevelManager {
public:
    static constexpr const char* LevelKey = "Level";
    static constexpr const char* AvailableLevelKey = "AvailableLevel";

    void Inject(Platform::Container& container) override;

    int CurrentLevel() const override { return _currentLevel; }
    void Load(int levelId) override;
    void RestartLevel() override;
    void NextLevel() override;
    void SkipLevel() override;
    void Ready() override;

    virtual void SaveNextAvailableLevel();
    virtual void FindAndLoadLevel(int levelId);
    virtual int GetMaxLevel();
    virtual int GetSavedLevel();
    virtual std::string KeyStoredLevel() const { return LevelKey; }
    virtual void RunLevelLoadedEvent(int levelId);

    void OnPassed(int levelPassed);
    void OnLevelUpEvent();
    void OnFail();
    void ClearOnLevelLoadedEvent() { OnLevelLoaded.Clear(); }

    void OnDestroy() override;

protected:
    StoredValuesOfCore& Stored() const { return *_storedValuesOfCore; }

    int _currentLevel = 0;

private:
    void SubscribeLevelController();

    Platform::Ref<StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<ILevelController> _levelController;
};

}  // namespace Velmora::Core
