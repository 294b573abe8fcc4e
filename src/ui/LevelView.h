#pragma once

#include "core/IInstallerUI.h"
#include "core/IUpdateUI.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Button;
class Image;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Core {
class ILevelController;
class ILevelManager;
class IVibrationManager;
}  // namespace Velmora::Core

namespace Velmora::Engine {

// The player level of the top bar: its number, the progress bar and the level-up button, which
// replaces the bar's content while a level-up waits for the player.
class LevelView : public Platform::Component, public Core::IInstallerUI, public Core::IUpdateUI {
public:
    // Authored configuration.
    Platform::Ref<Platform::Text> _levelText;  // its authored text is the pattern, with "{1}"
    Platform::Ref<Platform::Image> _levelProgressImage;
    // Optional: how far the bar is, "{1}" the coins earned on this level, "{2}" the coins it asks.
    Platform::Ref<Platform::Text> _progressText;
    Platform::Ref<Platform::SceneObject> _contentWithoutButton;
    Platform::Ref<Platform::Button> _levelUpUIButton;

    const Platform::Ref<Platform::Button>& LevelUpUIButton() const { return _levelUpUIButton; }

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void UpdateUI() override;
    Platform::SceneObject& ViewObject() const override { return Owner(); }

    void OnLevelLoaded(int level);
    // The argument is ignored: the bar shows the progress as it is now.
    void OnChangedProgress(float progress);
    void OnLevelUp(int level);
    void OnCanRaiseLevel();
    void OnClickLevelUp();
    void UpdateLevelText();
    void UpdateLevelProgressImage();

    void Inject(Platform::Container& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Unsubscribe();

    TextForReplace _levelTextForReplace;
    TextForReplace _progressTextForReplace;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::ILevelController> _levelController;
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
};

}  // namespace Velmora::Engine
