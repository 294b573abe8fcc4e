#pragma once

#include "core/InterfaceInstaller.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class ChangeLocationView;
class GameView;
class OfficeView;
class SettingsView;
class TutorialView;

// The game's interface installer: besides the controller and the master canvas it registers the
// top-level views of the game screen, none of them waiting for an event.
class InterfaceInstallerTollbrook : public Core::InterfaceInstaller {
public:
    // Authored configuration.
    Platform::Ref<Engine::GameView> _gameView;
    Platform::Ref<Engine::OfficeView> _officeView;
    Platform::Ref<Engine::SettingsView> _settingsView;
    Platform::Ref<Engine::TutorialView> _tutorialView;
    Platform::Ref<Engine::ChangeLocationView> _changeLocationView;

    void InstallBindings() override;
    void ReInject() override;
};

}  // namespace Velmora::Engine
