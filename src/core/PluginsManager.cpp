/*
 * Forwards a re-injection request to its subscribers, doing nothing when there are none.
 */
#include "core/PluginsManager.h"

namespace Velmora::Core {

void PluginsManager::ReInjectInstaller() {
    if (OnReInjectInstaller.HasSubscribers()) {
        OnReInjectInstaller.Invoke();
    }
}

}  // namespace Velmora::Core
