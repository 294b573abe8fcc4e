#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace Velmora::Platform {
class World;
}

namespace Velmora::App {

// The game's state for tests and players' bug reports: whether a location has loaded yet ("loaded"),
// location, level, progress, coins, every
// stored upgrade level of the location and its office kinds, and each office's stock and truck.
nlohmann::ordered_json DumpState(Platform::World& world);
// Writes DumpState to `path`; throws with the path when the file cannot be written.
void WriteStateDump(Platform::World& world, const std::filesystem::path& path);

}  // namespace Velmora::App
