#pragma once

#include "platform/Backend.h"

namespace Velmora::Platform {

// Pulses through navigator.vibrate where the browser has it (phones' browsers); elsewhere a
// pulse does nothing.
class WebHaptics final : public IHaptics {
public:
    void Pulse(HapticStrength strength) override;
};

}  // namespace Velmora::Platform
