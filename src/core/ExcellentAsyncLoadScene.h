#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {
class Image;
class SceneLoad;
}  // namespace Velmora::Platform

namespace Velmora::Core {

// The loading screen: loads the game scene on top of the loading scene while a bar fills, then
// hides the loading screen's objects.
class ExcellentAsyncLoadScene : public Platform::Component {
public:
    // Authored configuration.
    std::string _nameScene;
    bool _autoLoad = true;
    std::vector<Platform::Ref<Platform::SceneObject>> _objectsForHide;
    Platform::Ref<Platform::Image> _progressImage;

    void SetNameScene(std::string value) { _nameScene = std::move(value); }
    // Waits three frames, shows the screen with an empty bar, then loads.
    void Run();
    // Loads at once, without the wait or the reset.
    void Load();
    void Reset();
    void OnChangedProgress(const Platform::SceneLoad& operation);
    bool OnEndLoadScene(const Platform::SceneLoad& operation);

    float Progress() const { return _progress; }

    void Start() override;

private:
    Platform::Routine RunIe();
    Platform::Routine LoadIe();
    void SetFill(float amount);
    void SetObjectsActive(bool active);

    float _progress = 0.0f;
    std::shared_ptr<Platform::SceneLoad> _asyncOperation;
};

}  // namespace Velmora::Core
