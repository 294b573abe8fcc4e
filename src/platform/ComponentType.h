#pragma once

#include <cstdint>

namespace Velmora::Platform {

// Dense ids of concrete component classes, handed out the first time a class is attached. Lookups
// by type index tables with them instead of running dynamic_cast over every component.
using ComponentClassId = std::uint32_t;

namespace Detail {
ComponentClassId NextComponentClassId();
}  // namespace Detail

template <class T>
ComponentClassId ClassIdOf() {
    static const ComponentClassId id = Detail::NextComponentClassId();
    return id;
}

}  // namespace Velmora::Platform
