#pragma once

namespace Velmora::Core {

// Vibration pulses, for interface controls to call.
class IVibrationManager {
public:
    virtual ~IVibrationManager() = default;

    virtual void RunMedium() = 0;
    virtual void RunLight() = 0;
    virtual void RunHeavy() = 0;
};

}  // namespace Velmora::Core
