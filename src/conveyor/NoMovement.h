#pragma once

#include <limits>

namespace Velmora::Engine {

// The smallest positive float: a step, a speed boost, a swipe or a wait at or below it is none.
inline constexpr float kNoMovement = std::numeric_limits<float>::denorm_min();

}  // namespace Velmora::Engine
