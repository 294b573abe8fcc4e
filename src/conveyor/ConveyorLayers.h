#pragma once

#include <cstdint>

namespace Velmora::Engine {

// Scene layers the conveyor network relies on: slats and belt elements probe the belt surface;
// the golden tap casts against the parcels.
namespace ConveyorLayers {
inline constexpr int Belt = 8;
inline constexpr int PostSubject = 9;

constexpr std::uint32_t Mask(int layer) { return 1u << static_cast<unsigned>(layer); }
}  // namespace ConveyorLayers

}  // namespace Velmora::Engine
