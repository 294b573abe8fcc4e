/*
 * Loads a scene from coroutines and copies its progress to a fill image. Run waits and resets the
 * screen before it calls Load, while a direct Load skips both steps. The load routine polls the
 * operation each frame and hides the listed objects once it is done.
 */
#include "core/ExcellentAsyncLoadScene.h"

#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/ui/Image.h"

namespace Velmora::Core {

void ExcellentAsyncLoadScene::Start() {
    if (_autoLoad) {
        Run();
    }
}

void ExcellentAsyncLoadScene::Run() {
    StartRoutine(RunIe());
}

void ExcellentAsyncLoadScene::Load() {
    StartRoutine(LoadIe());
}

Platform::Routine ExcellentAsyncLoadScene::RunIe() {
    for (int frame = 0; frame < 3; ++frame) {
        co_await Platform::NextFrame();
    }
    Reset();
    Load();
}

Platform::Routine ExcellentAsyncLoadScene::LoadIe() {
    _asyncOperation = GetWorld().GetScenes().LoadAsync(_nameScene, true);
    // An operation that is already done skips the loop, so progress and bar keep their earlier
    // values.
    while (!_asyncOperation->IsDone()) {
        OnChangedProgress(*_asyncOperation);
        co_await Platform::NextFrame();
    }
    OnEndLoadScene(*_asyncOperation);
}

void ExcellentAsyncLoadScene::Reset() {
    SetObjectsActive(true);
    _progress = 0.0f;
    SetFill(0.0f);
}

void ExcellentAsyncLoadScene::OnChangedProgress(const Platform::SceneLoad& operation) {
    _progress = operation.Progress();
    SetFill(_progress);
}

bool ExcellentAsyncLoadScene::OnEndLoadScene(const Platform::SceneLoad& operation) {
    (void)operation;
    // The bar keeps the last progress reported before completion.
    SetObjectsActive(false);
    return true;
}

void ExcellentAsyncLoadScene::SetFill(float amount) {
    // The image is optional: without one, _progress still changes and Progress() stays usable.
    if (_progressImage) {
        _progressImage->fillAmount = amount;
    }
}

void ExcellentAsyncLoadScene::SetObjectsActive(bool active) {
    for (const Platform::Ref<Platform::SceneObject>& object : _objectsForHide) {
        if (object) {
            object->SetActive(active);
        }
    }
}

}  // namespace Velmora::Core
