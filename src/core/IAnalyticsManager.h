#pragma once

namespace Velmora::Core {

// Marks the analytics hook.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
};

}  // namespace Velmora::Core
