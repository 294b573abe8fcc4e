#pragma once

#include "core/IVibrationManager.h"
#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Core {
class StoredValuesOfCore;
}

namespace Velmora {

// Vibration pulses through the platform's haptics, unless the player switched them off
// ("VibroEnabled", which reads true until written).
class VibrationManager : public Platform::Component, public Core::IVibrationManager {
public:
    static constexpr const char* EnabledKey = "VibroEnabled";

    void Inject(Platform::Container& container) override;

    void RunMedium() override;
    void RunLight() override;
    void RunHeavy() override;

private:
    void Run(Platform::HapticStrength strength);

    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
};

}  // namespace Velmora
