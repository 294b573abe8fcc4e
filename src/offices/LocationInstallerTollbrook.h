#pragma once

#include "core/LocationInstaller.h"
#include "platform/Ref.h"

namespace Velmora {
class LocationScrollController;
}
namespace Velmora::Core {
class ILevelController;
}

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;
class IOfficeCreatedNotifier;
class ConveyerCycleSwipeController;
class ConveyorManager;
class GoldenPackageClicker;
class OfficesManager;
class PostSubjectsCreator;
class UpgradeLevels;
class Upgrades;

// The installer on the root of every location: binds the location's own managers into the
// container (replacing those of a previous location) and injects them. Events subscribe by
// identity, so the injection steps' subscriptions survive any number of re-injections as one each.
class LocationInstallerTollbrook : public Core::LocationInstaller {
public:
    // Authored configuration: the objects that carry the location's managers.
    Platform::Ref<Platform::SceneObject> _balanceManagerObject;
    Platform::Ref<Platform::SceneObject> _upgradeLevelsObject;
    Platform::Ref<Platform::SceneObject> _upgradesObject;
    Platform::Ref<Platform::SceneObject> _officesManagerObject;
    Platform::Ref<Platform::SceneObject> _conveyorManagerObject;
    Platform::Ref<Platform::SceneObject> _postSubjectsCreatorObject;
    Platform::Ref<Platform::SceneObject> _businessOwnerObject;
    Platform::Ref<Platform::SceneObject> _goldenPackageClickerObject;
    Platform::Ref<Platform::SceneObject> _locationScrollControllerObject;
    Platform::Ref<Platform::SceneObject> _conveyerCycleSwipeControllerObject;
    Platform::Ref<Platform::SceneObject> _iLevelControllerObject;

    void InstallBindings() override;
    void ReInject() override;

    const Platform::Ref<OfficesManager>& BoundOfficesManager() const { return _officesManager; }
    const Platform::Ref<LocationScrollController>& BoundLocationScrollController() const {
        return _locationScrollController;
    }

private:
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<UpgradeLevels> _upgradeLevels;
    Platform::Ref<Engine::Upgrades> _upgrades;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<ConveyorManager> _conveyorManager;
    Platform::Ref<PostSubjectsCreator> _postSubjectsCreator;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<GoldenPackageClicker> _goldenPackageClicker;
    Platform::Ref<LocationScrollController> _locationScrollController;
    Platform::Ref<ConveyerCycleSwipeController> _conveyerCycleSwipeController;
    Platform::Ref<Core::ILevelController> _levelController;
};

}  // namespace Velmora::Engine
