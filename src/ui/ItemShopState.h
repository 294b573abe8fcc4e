#pragma once

#include <string>

namespace Velmora::Engine {

enum class ItemShopState { Locked = 0, Available = 1, NotEnoughFunds = 2, MaxLevel = 3 };

// The state's name as the animation states spell it.
std::string ToString(ItemShopState state);

}  // namespace Velmora::Engine
