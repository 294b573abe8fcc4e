#pragma once

#include <string>

namespace Velmora::Engine {

enum class ChangeLocationItemState { Locked = 0, Available = 1, Selected = 2 };

// The state's name as the entry's animation states spell it.
std::string ToString(ChangeLocationItemState state);

}  // namespace Velmora::Engine
