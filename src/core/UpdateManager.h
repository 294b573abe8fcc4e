#pragma once

#include "core/IUpdateManager.h"
#include "platform/Component.h"

namespace Velmora::Core {

// There is nothing to update: the check completes at once.
class UpdateManager : public Platform::Component, public IUpdateManager {
public:
    void CheckUpdates() override;
};

}  // namespace Velmora::Core
