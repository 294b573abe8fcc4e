/*
 * Registers the game screen's views after the base bindings, then injects them in a separate pass,
 * again after the base step. The tutorial and settings views may be left unassigned, so each is
 * tested before it is dereferenced; the other views are dereferenced unconditionally and must be
 * assigned.
 */
#include "ui/InterfaceInstallerTollbrook.h"

#include "tutorial/TutorialView.h"
#include "ui/ChangeLocationView.h"
#include "ui/GameView.h"
#include "ui/OfficeView.h"
#include "ui/SettingsView.h"

namespace Velmora::Engine {

void InterfaceInstallerTollbrook::InstallBindings() {
    InterfaceInstaller::InstallBindings();
    InitView(_gameView.Get());
    InitView(_officeView.Get());
    if (_tutorialView) {
        InitView(_tutorialView.Get());
    }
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
    if (_tutorialView) {
        container.Inject(*_tutorialView);
    }
    container.Inject(*_changeLocationView);
}

}  // namespace Velmora::Engine
