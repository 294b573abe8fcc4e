#pragma once

#include "platform/Event.h"

namespace Velmora::Core {

// The update check that gates the start-up sequence.
class IUpdateManager {
public:
    virtual ~IUpdateManager() = default;

    virtual void CheckUpdates() = 0;

    Platform::Event<> OnUpdateComplete;
};

}  // namespace Velmora::Core
