#pragma once

#include <memory>

#include "core/Installer.h"

namespace Velmora {
class LocationTypesManager;
class InterfaceTypesManager;
class LevelTypesManager;
}  // namespace Velmora

namespace Velmora::Core {

// An asset installer: binds the three framework catalogs.
class DataInstaller : public Installer {
public:
    // Authored configuration.
    std::shared_ptr<LocationTypesManager> _locationTypesManager;
    std::shared_ptr<InterfaceTypesManager> _interfaceTypesManager;
    std::shared_ptr<LevelTypesManager> _levelTypesManager;

    void InstallBindings() override;
};

}  // namespace Velmora::Core
