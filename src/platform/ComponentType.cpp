#include "platform/ComponentType.h"

#include <atomic>

namespace Velmora::Platform::Detail {

// Hands out component class ids in sequence from one shared atomic counter.
ComponentClassId NextComponentClassId() {
    static std::atomic<ComponentClassId> next{0};
    return next++;
}

}  // namespace Velmora::Platform::Detail
