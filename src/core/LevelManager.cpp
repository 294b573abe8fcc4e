/*
 * Turns a level request into a current level, then connects the level controller's events to
 * handlers here that pass them on. Load settles the id first, builds through the virtual
 * FindAndLoadLevel, subscribes and then announces the level. A level rise saves the next id but
 * leaves _currentLevel alone; a later Load moves it.
 */
#include "core/LevelManager.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "core/ILevelController.h"
#include "core/StoredValuesOfCore.h"
#include "platform/Container.h"

namespace Velmora::Core {

void LevelManager::Inject(Platform::Container& container) {
    _storedValuesOfCore = container.Resolve<StoredValuesOfCore>();
    // The controller may be missing here, since a location can bind it later; injecting again
    // before Load picks it up.
    _levelController = container.TryResolve<ILevelController>();
}

void LevelManager::Load(int levelId) {
    if (levelId == -1) {
        levelId = GetSavedLevel();
    }
    // With the base maximum of 1, NextLevel from level 1 asks for 2 and loads 1 again.
    if (levelId > GetMaxLevel()) {
        levelId = 1;
    }
    // Set before building and announcing, so listeners that ask for the current level get the new
    // one.
    _currentLevel = levelId;
    FindAndLoadLevel(levelId);
    SubscribeLevelController();
    RunLevelLoadedEvent(levelId);
}

void LevelManager::SubscribeLevelController() {
    if (!_levelController) {
        throw std::logic_error("LevelManager: a level was loaded with no level controller bound");
    }
    ILevelController& controller = *_levelController;
    controller.OnPassed.Subscribe(this, &LevelManager::OnPassed);
    controller.OnUp.Subscribe(this, &LevelManager::OnLevelUpEvent);
    controller.OnFail.Subscribe(this, &LevelManager::OnFail);
}

void LevelManager::RunLevelLoadedEvent(int levelId) {
    spdlog::info("level {} loaded", levelId);
    OnLevelLoaded.Invoke(levelId);
}

void LevelManager::OnPassed(int levelPassed) {
    OnLevelPassed.Invoke(levelPassed);
}

// Reports the level reached: rising from 4 saves and sends 5 while _currentLevel stays 4.
void LevelManager::OnLevelUpEvent() {
    SaveNextAvailableLevel();
    OnLevelUp.Invoke(_currentLevel + 1);
}

void LevelManager::OnFail() {
    OnLevelFail.Invoke(_currentLevel);
}

void LevelManager::RestartLevel() {
    Load(_currentLevel);
    OnLevelRestarted.Invoke(_currentLevel);
}

void LevelManager::NextLevel() {
    Load(_currentLevel + 1);
}

void LevelManager::SkipLevel() {
    OnLevelSkip.Invoke(_currentLevel);
    // Must come before Load, which changes _currentLevel; skipping 4 has to save 5, not 6.
    SaveNextAvailableLevel();
    Load(_currentLevel + 1);
}

void LevelManager::Ready() {}

void LevelManager::SaveNextAvailableLevel() {
    Stored().SetID<int>(KeyStoredLevel(), _currentLevel + 1);
    if (Stored().GetInRange(AvailableLevelKey, {0, StoredLimits::kMaxLevel, 0}) < _currentLevel + 2) {
        Stored().SetID<int>(AvailableLevelKey, _currentLevel + 1);
    }
}

void LevelManager::FindAndLoadLevel(int levelId) {
    (void)levelId;
}

int LevelManager::GetMaxLevel() {
    return 1;
}

int LevelManager::GetSavedLevel() {
    return Stored().GetIDInRange(KeyStoredLevel(), {1, StoredLimits::kMaxLevel, 1});
}

void LevelManager::OnDestroy() {
    if (_levelController) {
        _levelController->OnPassed.Unsubscribe(this, &LevelManager::OnPassed);
        _levelController->OnUp.Unsubscribe(this, &LevelManager::OnLevelUpEvent);
        _levelController->OnFail.Unsubscribe(this, &LevelManager::OnFail);
    }
}

}  // namespace Velmora::Core
