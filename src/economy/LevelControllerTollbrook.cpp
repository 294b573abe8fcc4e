#include "economy/LevelControllerTollbrook.h"

#include "core/ILevelManager.h"
#include "core/StoredRange.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "platform/Container.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace Velmora::Engine {

void LevelControllerTollbrook::Inject(Platform::Container& container) {
    _balanceManager = container.Resolve<BalanceManager>();
    _businessOwner = container.Resolve<BusinessOwner>();
    _levelManager = container.Resolve<Core::ILevelManager>();
}

void LevelControllerTollbrook::Init() {
    _businessOwner->OnAddedCoins.Subscribe(this, &LevelControllerTollbrook::OnAddedCoins);
    _levelManager->OnLevelUp.Subscribe(this, &LevelControllerTollbrook::OnLevelUp);
}

Money LevelControllerTollbrook::NeedCoins(int level) const {
    return _balanceManager->GetNeedCoinsForLevelUpOnLevel(level);
}

int LevelControllerTollbrook::CurrentLevel() const {
    return _levelManager->CurrentLevel();
}

float LevelControllerTollbrook::ProgressP() {
    _progressP = static_cast<float>(_coins) / static_cast<float>(NeedCoins(CurrentLevel()));
    return _progressP;
}

void LevelControllerTollbrook::OnAddedCoins(Money coins) {
    float progress = ProgressP();
    // Once the requirement is met nothing more counts until the player levels up.
    if (progress < 1.0f) {
        _coins += coins;
        progress = ProgressP();
        _unsaved = _unsaved || coins != 0;
    }
    SetProgress(progress);
}

void LevelControllerTollbrook::OnLevelUp(int level) {
    _coins -= NeedCoins(level - 1);
    Passed(level - 1);
    _levelManager->NextLevel();
    SetProgress(ProgressP());
    // The new level is stored in this frame; the progress must not stay a fraction of the old one,
    // or a restart would offer the same level-up again.
    Save();
}

void LevelControllerTollbrook::UpdateCoinsByProgress(float progress) {
    _coins = ToMoney(static_cast<float>(NeedCoins(CurrentLevel())) * progress);
    _progressP = progress;
    SetProgress(progress);
}

float LevelControllerTollbrook::GetSavedProgress() const {
    Platform::SettingsStore* settings = GetWorld().Settings();
    return settings != nullptr ? Core::StoredRead::Float(*settings, _keySavedProgress,
                                                         {0.0f, Core::StoredLimits::kMaxLevelProgress, 0.0f})
                               : 0.0f;
}

void LevelControllerTollbrook::SetSavedProgress(float progress) {
    if (Platform::SettingsStore* settings = GetWorld().Settings()) {
        settings->SetFloat(_keySavedProgress, progress);
    }
}

void LevelControllerTollbrook::RestoreSavedProgress() {
    _needCoinsForLevelUp = NeedCoins(CurrentLevel());
    UpdateCoinsByProgress(GetSavedProgress());
}

void LevelControllerTollbrook::Start() {
    _started = true;
    RestoreSavedProgress();
}

void LevelControllerTollbrook::Update() {
    if (_unsaved && GetWorld().Time().RealTime() - _lastSaveTime >= _saveInterval) {
        Save();
    }
}

void LevelControllerTollbrook::Save() {
    // Before the first frame the saved progress has not been read back yet: writing would lose it.
    if (!_started) {
        return;
    }
    // The fraction as last computed: at the end of the run the level manager may be gone already.
    SetSavedProgress(_progressP);
    _unsaved = false;
    _lastSaveTime = GetWorld().Time().RealTime();
}

void LevelControllerTollbrook::OnApplicationPause(bool paused) {
    if (!_started) {
        return;
    }
    if (!paused) {
        RestoreSavedProgress();
    } else if (_coins != 0) {
        Save();
    }
}

void LevelControllerTollbrook::OnDestroy() {
    if (_businessOwner) {
        _businessOwner->OnAddedCoins.Unsubscribe(this, &LevelControllerTollbrook::OnAddedCoins);
    }
    if (_levelManager) {
        _levelManager->OnLevelUp.Unsubscribe(this, &LevelControllerTollbrook::OnLevelUp);
    }
    Save();
}

}  // namespace Velmora::Engine
