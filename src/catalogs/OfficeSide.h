#pragma once

namespace Velmora {

// On which side of the belt an office stands.
enum class OfficeSide : int { Left = 0, Right = 1 };

}  // namespace Velmora
