#pragma once

#include <string>

namespace Velmora::Platform {
class SettingsStore;
}

namespace Velmora {

// Every player level, office kind level and upgrade level stays at or below this bound, far
// beyond play, so that no integer expression on a level (the next level, a level times a position)
// can overflow.
inline constexpr int kMaxLevel = 1'000'000;

// The level stored as an integer under `key`, within [lowest, kMaxLevel]. A value outside becomes
// the nearest bound and is written back, logged with its key, once the save has been copied aside
// for the first repair of the run (as the stored values of the framework are repaired).
int ReadLevel(Platform::SettingsStore& store, const std::string& key, int lowest);

}  // namespace Velmora
