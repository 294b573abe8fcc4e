#pragma once

#include "core/MonoInstaller.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Core {

class IAnalyticsManager;
class IVibrationManager;
class ISoundManager;
class IPluginsManager;

// Binds the device adapters (analytics, vibration, sound) and injects them again whenever the plugins
// manager asks.
class PluginsInstaller : public MonoInstaller {
public:
    // Authored configuration.
    Platform::Ref<Platform::SceneObject> _iAnalyticsManagerObject;
    Platform::Ref<Platform::SceneObject> _iVibrationManagerObject;
    Platform::Ref<Platform::SceneObject> _iSoundManagerObject;

    void InstallBindings() override;
    void Inject(Platform::Container& container) override;
    void Init() override;
    virtual void ReInject();

private:
    // Subscribed by identity: ReInject is virtual, so the handler dispatches to an override.
    void OnReInjectInstaller() { ReInject(); }

    Platform::Ref<IPluginsManager> _pluginsManager;
    Platform::Ref<IAnalyticsManager> _analyticsManager;
    Platform::Ref<IVibrationManager> _vibrationManager;
    Platform::Ref<ISoundManager> _soundManager;
};

}  // namespace Velmora::Core
