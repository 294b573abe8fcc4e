#pragma once

#include <memory>
#include <vector>

#include "core/Installer.h"
#include "core/MonoInstaller.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/Ref.h"

namespace Velmora::Core {

// The one container of a scene and the installers that fill it. The scene's objects live below
// the context's object. On creation every installer runs its binding step (scene installers in
// list order, then asset installers); on the first frame every other component below the context
// is injected in tree order, then the scene installers in list order, so an installer's injection
// step finds the managers already injected.
class SceneContext : public Platform::Component {
public:
    // Authored configuration.
    std::vector<Platform::Ref<MonoInstaller>> _monoInstallers;
    std::vector<std::shared_ptr<Installer>> _assetInstallers;

    Platform::Container& GetContainer() { return _container; }

    void Awake() override;
    void Start() override;

private:
    bool IsInstaller(const Platform::Component& component) const;

    Platform::Container _container;
};

}  // namespace Velmora::Core
