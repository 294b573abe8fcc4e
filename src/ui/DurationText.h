#pragma once

#include <string>

namespace Velmora::Engine {

// A span of time as a player reads it: "2 h 14 min", "45 min", "3 d 2 h"; under a minute "1 min".
std::string DurationText(double seconds);

}  // namespace Velmora::Engine
