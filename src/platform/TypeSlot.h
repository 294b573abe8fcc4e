#pragma once

#include <atomic>
#include <cstddef>

namespace Velmora::Platform {

namespace Detail {
inline std::size_t NextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}
}  // namespace Detail

// A dense number per type, handed out on its first use, for tables indexed by type: a lookup
// indexes instead of hashing the type's name.
template <class T>
std::size_t TypeSlotOf() {
    static const std::size_t slot = Detail::NextTypeSlot();
    return slot;
}

}  // namespace Velmora::Platform
