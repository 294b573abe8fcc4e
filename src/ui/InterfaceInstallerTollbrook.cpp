#include "ui/InterfaceInstallerTollbrook.h"

#include "ui/GameView.h"
#include "ui/OfficeView.h"

namespace Velmora::Engine {

void InterfaceInstallerTollbrook::InstallBindings() {
    InterfaceInstaller::InstallBindings();
    InitView(_gameView.Get());
    InitView(_officeView.Get());
}

void InterfaceInstallerTollbrook::ReInject() {
    InterfaceInstaller::ReInject();
    Platform::Container& container = GetContainer();
    container.Inject(*_gameView);
    container.Inject(*_officeView);
}

}  // namespace Velmora::Engine
