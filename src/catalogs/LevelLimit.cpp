/*
 * Reads a stored level and repairs it in place: the value is clamped, and if that changes it the
 * save is copied, the change logged and the clamped value stored.
 */
#include "catalogs/LevelLimit.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace Velmora {

int ReadLevel(Platform::SettingsStore& store, const std::string& key, int lowest) {
    const int stored = store.GetInt(key, 0);
    const int level = std::clamp(stored, lowest, kMaxLevel);
    if (level != stored) {
        // The copy must precede SetInt, so that it still holds the value as found.
        if (const auto copy = store.KeepCopyBeforeRepair()) {
            Platform::Log::Get()->warn("stored values: kept a copy of the save as {} before repairing it",
                                       copy->string());
        }
        Platform::Log::Get()->warn("stored value \"{}\": {} is outside {} to {}; using {}", key, stored,
                                   lowest, kMaxLevel, level);
        store.SetInt(key, level);
    }
    return level;
}

}  // namespace Velmora
