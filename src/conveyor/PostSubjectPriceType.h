#pragma once

#include <cstdint>

namespace Velmora::Engine {

// What a parcel is worth: a gold parcel pays double when shipped and can be tapped for a bonus.
enum class PostSubjectPriceType : std::int32_t { Default = 0, Gold = 1 };

}  // namespace Velmora::Engine
