#pragma once

#include <string>

namespace Velmora {

// Every player level, office kind level and upgrade level stays at or below this bound, far
// beyond play, so that no integer expression on a level (the next level, a level times a position)
// can overflow.
inline constexpr int kMaxLevel = 1'000'000;

// `value`, read from the stored `key`, within [lowest, kMaxLevel]: a value outside is logged with
// its key and becomes the nearest bound.
int BoundLevel(const std::string& key, int value, int lowest);

}  // namespace Velmora
