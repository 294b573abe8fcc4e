/*
 * Binds the device adapters and keeps their references so they can be injected again. Init listens
 * to the plugins manager, whose event leads back to ReInject; Inject must therefore run before
 * Init.
 */
#include "core/PluginsInstaller.h"

#include "core/ContainerBindingExt.h"
#include "core/IAnalyticsManager.h"
#include "core/IPluginsManager.h"
#include "core/ISoundManager.h"
#include "core/IVibrationManager.h"

namespace Velmora::Core {

void PluginsInstaller::InstallBindings() {
    Platform::Container& container = GetContainer();
    _analyticsManager =
        ContainerBindingExt::BindAsCachedFromObject<IAnalyticsManager>(container, _iAnalyticsManagerObject);
    _vibrationManager =
        ContainerBindingExt::BindAsCachedFromObject<IVibrationManager>(container, _iVibrationManagerObject);
    // Sound is optional: without an object nothing is bound and _soundManager stays empty, which
    // ReInject tests.
    if (_iSoundManagerObject) {
        _soundManager =
            ContainerBindingExt::BindAsCachedFromObject<ISoundManager>(container, _iSoundManagerObject);
    }
}

void PluginsInstaller::Inject(Platform::Container& container) {
    _pluginsManager = container.Resolve<IPluginsManager>();
}

void PluginsInstaller::Init() {
    _pluginsManager->OnReInjectInstaller.Subscribe(this, &PluginsInstaller::OnReInjectInstaller);
}

// Reuses the bound instances, which can then resolve what was added to the container since.
void PluginsInstaller::ReInject() {
    Platform::Container& container = GetContainer();
    container.Inject(_analyticsManager);
    container.Inject(_vibrationManager);
    if (_soundManager) {
        container.Inject(_soundManager);
    }
}

}  // namespace Velmora::Core
