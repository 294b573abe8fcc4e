#pragma once

#include <cstdint>

namespace Velmora::Platform {

// A scene object's layer is 0..31. The engine names only its own layers; a game numbers and names
// the rest.
namespace Layers {
constexpr int Default = 0;
constexpr int UI = 5;
}  // namespace Layers

class LayerMask {
public:
    static constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // Whether `mask` holds `layer`.
    static constexpr bool Contains(std::uint32_t mask, int layer) { return (mask & Of(layer)) != 0; }
};

}  // namespace Velmora::Platform
