/*
 * Notifies subscribers of a finished update check within the call itself.
 */
#include "core/UpdateManager.h"

namespace Velmora::Core {

void UpdateManager::CheckUpdates() {
    if (OnUpdateComplete.HasSubscribers()) {
        OnUpdateComplete.Invoke();
    }
}

}  // namespace Velmora::Core
