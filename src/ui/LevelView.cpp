/*
 * Shows the player level, the progress bar and the level-up button, and passes the button's tap on
 * to the level controller. Inject resolves the three services, Awake takes the text patterns and
 * listens to the button, Start draws the first state, and ReInjectInstaller subscribes to the
 * controller and the manager, so it has to follow Inject. From then on a loaded level redraws
 * everything, while a progress change redraws only the bar and its coin text. OnCanRaiseLevel
 * swaps the plain content for the button, and OnClickLevelUp swaps it back.
 */
#include "ui/LevelView.h"

#include <string>

#include "core/ILevelController.h"
#include "core/ILevelManager.h"
#include "core/IVibrationManager.h"
#include "economy/AbbreviationMoney.h"
#include "economy/LevelControllerTollbrook.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

void LevelView::Inject(Platform::Container& container) {
    _levelManager = container.TryResolve<Core::ILevelManager>();
    _levelController = container.TryResolve<Core::ILevelController>();
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
}

void LevelView::Awake() {
    // The authored text is the pattern, so it is taken here, before Start fills the same text
    // element with a number.
    if (_levelText) {
        _levelTextForReplace.Take(*_levelText);
    }
    if (_progressText) {
        _progressTextForReplace.Take(*_progressText);
    }
    if (_levelUpUIButton) {
        _levelUpUIButton->OnClick.Subscribe(this, &LevelView::OnClickLevelUp);
    }
}

void LevelView::Start() {
    UpdateLevelText();
    UpdateLevelProgressImage();
}

// Undoes both sets of subscriptions, the button's from Awake and the service events from
// ReInjectInstaller, so that none of them calls a destroyed view.
void LevelView::OnDestroy() {
    if (_levelUpUIButton) {
        _levelUpUIButton->OnClick.Unsubscribe(this, &LevelView::OnClickLevelUp);
    }
    Unsubscribe();
}

void LevelView::Unsubscribe() {
    if (Core::ILevelController* controller = _levelController.Get()) {
        controller->OnChangedProgress.Unsubscribe(this, &LevelView::OnChangedProgress);
        controller->OnCanRaiseLevel.Unsubscribe(this, &LevelView::OnCanRaiseLevel);
    }
    if (Core::ILevelManager* manager = _levelManager.Get()) {
        manager->OnLevelUp.Unsubscribe(this, &LevelView::OnLevelUp);
        manager->OnLevelLoaded.Unsubscribe(this, &LevelView::OnLevelLoaded);
    }
}

void LevelView::InstallBindings(Platform::Container& container) {
    (void)container;
}

void LevelView::ReInjectInstaller(Platform::Container& container) {
    (void)container;
    if (Core::ILevelController* controller = _levelController.Get()) {
        controller->OnChangedProgress.Subscribe(this, &LevelView::OnChangedProgress);
        controller->OnCanRaiseLevel.Subscribe(this, &LevelView::OnCanRaiseLevel);
    }
    if (Core::ILevelManager* manager = _levelManager.Get()) {
        manager->OnLevelUp.Subscribe(this, &LevelView::OnLevelUp);
        manager->OnLevelLoaded.Subscribe(this, &LevelView::OnLevelLoaded);
    }
}

void LevelView::UpdateUI() {
    UpdateLevelText();
    UpdateLevelProgressImage();
}

void LevelView::OnLevelLoaded(int level) {
    (void)level;
    UpdateUI();
}

void LevelView::OnChangedProgress(float progress) {
    (void)progress;
    UpdateLevelProgressImage();
}

void LevelView::OnLevelUp(int level) {
    (void)level;
}

void LevelView::UpdateLevelText() {
    if (_levelManager && _levelText) {
        _levelTextForReplace.Fill(*_levelText, {std::to_string(_levelManager->CurrentLevel())});
    }
}

void LevelView::UpdateLevelProgressImage() {
    if (_levelController && _levelProgressImage) {
        _levelProgressImage->fillAmount = _levelController->Progress();
    }
    // The coin counts are read from LevelControllerTollbrook. The cast gives null both for a
    // missing controller and for one of another type; the text then stays as it was, while the bar
    // above still follows Progress().
    const auto* controller = dynamic_cast<const LevelControllerTollbrook*>(_levelController.Get());
    if (controller != nullptr && _progressText) {
        _progressTextForReplace.Fill(
            *_progressText, {AbbreviationMoney::ConvertToKMT(controller->Coins()),
                             AbbreviationMoney::ConvertToKMT(controller->NeedCoinsForCurrentLevel())});
    }
}

void LevelView::OnCanRaiseLevel() {
    _levelUpUIButton->Owner().SetActive(true);
    if (_contentWithoutButton) {
        _contentWithoutButton->SetActive(false);
    }
}

void LevelView::OnClickLevelUp() {
    // The swap comes before LevelUp(): if OnCanRaiseLevel is raised inside that call, the button
    // shows again, whereas hiding it afterwards would lose that request.
    _levelUpUIButton->Owner().SetActive(false);
    if (_contentWithoutButton) {
        _contentWithoutButton->SetActive(true);
    }
    if (_levelController) {
        _levelController->LevelUp();
    }
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

}  // namespace Velmora::Engine
