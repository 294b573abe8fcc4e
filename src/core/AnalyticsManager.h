#pragma once

#include "core/IAnalyticsManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Core {

class ILevelManager;

// The analytics hook: follows the player's level-ups and reports nothing yet.
class AnalyticsManager : public Platform::Component, public IAnalyticsManager {
public:
    void Inject(Platform::Container& container) override;
    void Init() override;

    void OnLevelUp(int level);

    void OnDestroy() override;

private:
    Platform::Ref<ILevelManager> _levelManager;
};

}  // namespace Velmora::Core
