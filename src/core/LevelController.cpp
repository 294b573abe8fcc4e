#include "core/LevelController.h"

namespace Velmora::Core {

bool LevelController::SetProgress(float value) {
    _progress = value;
    // Written so that a NaN counts as short of a level.
    if (!(value >= 1.0f)) {
        OnChangedProgress.Invoke(value);
        return false;
    }
    _progress = value - 1.0f;
    OnChangedProgress.Invoke(_progress);
    if (_isCanRaiseLevel) {
        return true;
    }
    OnCanRaiseLevel.Invoke();
    _isCanRaiseLevel = true;
    return true;
}

void LevelController::Passed(int level) {
    OnPassed.Invoke(level);
}

void LevelController::LevelUp() {
    _isCanRaiseLevel = false;
    OnUp.Invoke();
}

void LevelController::Fail() {
    OnFail.Invoke();
}

}  // namespace Velmora::Core
