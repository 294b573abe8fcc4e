#pragma once

#include <cstdint>

namespace Velmora::Engine {

// Whether a curve conveyor (and the slats that show it) runs or stands still.
enum class ConveyorState : std::int32_t { Work = 0, Stoped = 1 };

}  // namespace Velmora::Engine
