/*
 * Extends the base location installer with one more binding, which makes the template's level
 * controller available from the container under its ILevelController interface.
 */
#include "app/StandInLocationInstaller.h"

#include "core/ContainerBindingExt.h"
#include "core/LevelController.h"

namespace Velmora::App {

void StandInLocationInstaller::InstallBindings() {
    LocationInstaller::InstallBindings();
    Core::ContainerBindingExt::BindAsCachedFromInstance<Core::ILevelController>(GetContainer(),
                                                                                _levelController.Get());
}

}  // namespace Velmora::App
