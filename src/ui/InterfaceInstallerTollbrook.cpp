#include "ui/InterfaceInstallerTollbrook.h"

#include "ui/ChangeLocationView.h"
#include "ui/GameView.h"
#include "ui/OfficeView.h"
#include "ui/SettingsView.h"

namespace Velmora::Engine {

void InterfaceInstallerTollbrook::InstallBindings() {
    InterfaceInstaller::InstallBindings();
    InitView(_gameView.Get());
    InitView(_officeView.Get());
    InitView(_changeLocationView.Get());
}

void InterfaceInstallerTollbrook::ReInject() {
    InterfaceInstaller::ReInject();
    Platform::Container& container = GetContainer();
    container.Inject(*_gameView);
    container.Inject(*_officeView);
    if (_settingsView) {
        container.Inject(*_settingsView);
    }
    container.Inject(*_changeLocationView);
}

}  // namespace Velmora::Engine
