/*
 * Makes one location's managers available for injection in two passes. InstallBindings first binds
 * the component found on each configured object and keeps a reference to it; ReInject then has the
 * container inject those same references. ReInject can also run alone, which repeats the second
 * pass without binding again, but it relies on InstallBindings having set the references.
 */
#include "offices/LocationInstallerTollbrook.h"

#include "conveyor/ConveyerCycleSwipeController.h"
#include "conveyor/ConveyorManager.h"
#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/ContainerBindingExt.h"
#include "core/ILevelController.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "input/LocationScrollController.h"
#include "offices/OfficesManager.h"
#include "platform/Container.h"

namespace Velmora::Engine {

using Core::ContainerBindingExt;

void LocationInstallerTollbrook::InstallBindings() {
    // The base class installs first, so its bindings are in place before those of the location.
    Core::LocationInstaller::InstallBindings();
    Platform::Container& container = GetContainer();
    _balanceManager =
        ContainerBindingExt::BindAsCachedFromObject<BalanceManager>(container, _balanceManagerObject);
    _upgradeLevels =
        ContainerBindingExt::BindAsCachedFromObject<UpgradeLevels>(container, _upgradeLevelsObject);
    _officesManager =
        ContainerBindingExt::BindAsCachedFromObject<OfficesManager>(container, _officesManagerObject);
    // This binds a second type from the same object; its result is not kept, so ReInject does not
    // inject it separately.
    ContainerBindingExt::BindAsCachedFromObject<IOfficeCreatedNotifier>(container, _officesManagerObject);
    _conveyorManager =
        ContainerBindingExt::BindAsCachedFromObject<ConveyorManager>(container, _conveyorManagerObject);
    _postSubjectsCreator = ContainerBindingExt::BindAsCachedFromObject<PostSubjectsCreator>(
        container, _postSubjectsCreatorObject);
    _businessOwner =
        ContainerBindingExt::BindAsCachedFromObject<BusinessOwner>(container, _businessOwnerObject);
    _upgrades = ContainerBindingExt::BindAsCachedFromObject<Engine::Upgrades>(container, _upgradesObject);
    _goldenPackageClicker = ContainerBindingExt::BindAsCachedFromObject<GoldenPackageClicker>(
        container, _goldenPackageClickerObject);
    _locationScrollController = ContainerBindingExt::BindAsCachedFromObject<LocationScrollController>(
        container, _locationScrollControllerObject);
    _conveyerCycleSwipeController = ContainerBindingExt::BindAsCachedFromObject<ConveyerCycleSwipeController>(
        container, _conveyerCycleSwipeControllerObject);
    _levelController = ContainerBindingExt::BindAsCachedFromObject<Core::ILevelController>(
        container, _iLevelControllerObject);
    // Runs after the last binding, so a manager can depend on one that is bound later in the list
    // above.
    ReInject();
}

void LocationInstallerTollbrook::ReInject() {
    Core::LocationInstaller::ReInject();
    Platform::Container& container = GetContainer();
    // A manager added to the bindings needs a line here too; otherwise others can receive it while
    // its own dependencies stay unfilled by this installer.
    container.Inject(_balanceManager);
    container.Inject(_upgradeLevels);
    container.Inject(_officesManager);
    container.Inject(_conveyorManager);
    container.Inject(_postSubjectsCreator);
    container.Inject(_businessOwner);
    container.Inject(_upgrades);
    container.Inject(_goldenPackageClicker);
    container.Inject(_locationScrollController);
    container.Inject(_conveyerCycleSwipeController);
    container.Inject(_levelController);
}

}  // namespace Velmora::Engine
