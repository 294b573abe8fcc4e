/*
 * Listens to the level manager from Init until OnDestroy, and the handler discards the level.
 * Inject must run before Init, which uses the manager unchecked.
 */
#include "core/AnalyticsManager.h"

#include "core/ILevelManager.h"
#include "platform/Container.h"

namespace Velmora::Core {

void AnalyticsManager::Inject(Platform::Container& container) {
    _levelManager = container.Resolve<ILevelManager>();
}

void AnalyticsManager::Init() {
    _levelManager->OnLevelUp.Subscribe(this, &AnalyticsManager::OnLevelUp);
}

void AnalyticsManager::OnLevelUp(int level) {
    (void)level;
}

void AnalyticsManager::OnDestroy() {
    // Without a manager there is nothing to unsubscribe from.
    if (_levelManager) {
        _levelManager->OnLevelUp.Unsubscribe(this, &AnalyticsManager::OnLevelUp);
    }
}

}  // namespace Velmora::Core
