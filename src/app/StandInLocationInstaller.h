#pragma once

#include "core/LocationInstaller.h"
#include "platform/Ref.h"

namespace Velmora::Core {
class LevelController;
}

namespace Velmora::App {

// The installer of the stand-in location template that is used while a location has no template
// of its own: the base bindings plus the template's level controller, so that the saved level can
// load.
class StandInLocationInstaller : public Core::LocationInstaller {
public:
    // Authored configuration (template).
    Platform::Ref<Core::LevelController> _levelController;

    void InstallBindings() override;
};

}  // namespace Velmora::App
