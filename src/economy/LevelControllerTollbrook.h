#pragma once

#include <string>

#include "core/LevelController.h"
#include "economy/Money.h"
#include "platform/Ref.h"

namespace Velmora::Core {
class ILevelManager;
}

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;

// The game's level controller: counts the coins earned on the current level against the level's
// requirement and, when the player confirms a level-up, carries the surplus over. The progress is
// stored as a fraction of the current requirement, so a restore at another level scales with it.
class LevelControllerTollbrook : public Core::LevelController {
public:
    // Authored configuration.
    std::string _keySavedProgress = "LevelProgress";
    // Longest stretch of play, in seconds, whose progress a kill may lose.
    double _saveInterval = 1.0;

    void OnAddedCoins(Money coins);
    // `level` is the new level; the one just completed is level - 1.
    void OnLevelUp(int level);
    void UpdateCoinsByProgress(float progress);
    float GetSavedProgress() const;
    void SetSavedProgress(float progress);

    Money Coins() const { return _coins; }
    // The coins the current level asks for.
    Money NeedCoinsForCurrentLevel() const { return NeedCoins(CurrentLevel()); }

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    Money NeedCoins(int level) const;
    int CurrentLevel() const;
    // The coins as a fraction of the current requirement; kept for saving.
    float ProgressP();
    void RestoreSavedProgress();
    void Save();

    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Money _coins = 0;
    float _progressP = 0.0f;
    bool _started = false;
    Money _needCoinsForLevelUp = 0;
    bool _unsaved = false;
    double _lastSaveTime = -1e300;
};

}  // namespace Velmora::Engine
