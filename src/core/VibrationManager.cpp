/*
 * Sends haptic pulses of three strengths, all through Run, which reads the stored switch each time
 * so that a changed setting applies to the next pulse. Inject must come before the first pulse,
 * because Run reads the switch through the reference resolved there.
 */
#include "core/VibrationManager.h"

#include "core/StoredValuesOfCore.h"
#include "platform/Container.h"
#include "platform/World.h"

namespace Velmora {

void VibrationManager::Inject(Platform::Container& container) {
    _storedValuesOfCore = container.Resolve<Core::StoredValuesOfCore>();
}

void VibrationManager::RunMedium() {
    Run(Platform::HapticStrength::Medium);
}

void VibrationManager::RunLight() {
    Run(Platform::HapticStrength::Light);
}

void VibrationManager::RunHeavy() {
    Run(Platform::HapticStrength::Heavy);
}

void VibrationManager::Run(Platform::HapticStrength strength) {
    if (_storedValuesOfCore->Get<bool>(EnabledKey)) {
        GetWorld().Backend().Haptics().Pulse(strength);
    }
}

}  // namespace Velmora
