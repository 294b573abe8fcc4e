#include "core/PluginsInstaller.h"

#include "core/ContainerBindingExt.h"
#include "core/IAnalyticsManager.h"
#include "core/IPluginsManager.h"
#include "core/IVibrationManager.h"

namespace Velmora::Core {

void PluginsInstaller::InstallBindings() {
    Platform::Container& container = GetContainer();
    _analyticsManager =
        ContainerBindingExt::BindAsCachedFromObject<IAnalyticsManager>(container, _iAnalyticsManagerObject);
    _vibrationManager =
        ContainerBindingExt::BindAsCachedFromObject<IVibrationManager>(container, _iVibrationManagerObject);
}

void PluginsInstaller::Inject(Platform::Container& container) {
    _pluginsManager = container.Resolve<IPluginsManager>();
}

void PluginsInstaller::Init() {
    _pluginsManager->OnReInjectInstaller.Subscribe(this, &PluginsInstaller::OnReInjectInstaller);
}

void PluginsInstaller::ReInject() {
    Platform::Container& container = GetContainer();
    container.Inject(_analyticsManager);
    container.Inject(_vibrationManager);
}

}  // namespace Velmora::Core
