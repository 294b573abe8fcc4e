/*
 * Binds the configured catalogs into the container as single instances, passing raw pointers while
 * this installer's shared pointers keep their ownership.
 */
#include "core/DataInstaller.h"

#include "catalogs/InterfaceTypesManager.h"
#include "catalogs/LevelTypesManager.h"
#include "catalogs/LocationTypesManager.h"
#include "core/ContainerBindingExt.h"

namespace Velmora::Core {

void DataInstaller::InstallBindings() {
    Platform::Container& container = GetContainer();
    // An unset catalog throws here with its type name, so the bindings after it don't happen.
    ContainerBindingExt::BindAsSingleFromInstance<LocationTypesManager>(container,
                                                                        _locationTypesManager.get());
    ContainerBindingExt::BindAsSingleFromInstance<InterfaceTypesManager>(container,
                                                                         _interfaceTypesManager.get());
    ContainerBindingExt::BindAsSingleFromInstance<LevelTypesManager>(container, _levelTypesManager.get());
}

}  // namespace Velmora::Core
