#pragma once

#include <cstdint>

namespace Velmora::Engine {

// Whether a belt element runs or stands still.
enum class ConveyorBeltState : std::int32_t { Work = 0, Stoped = 1 };

}  // namespace Velmora::Engine
