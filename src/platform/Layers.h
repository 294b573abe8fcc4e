#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace Velmora::Platform {

// The named layers of the game's scenes (a scene object's layer is 0..31). Layers are numbered
// here once so that scenes, templates and ray-cast masks agree.
namespace Layers {
constexpr int Default = 0;
constexpr int UI = 5;
constexpr int Belt = 8;
constexpr int Ground = 9;
constexpr int Office = 10;
constexpr int Parcel = 11;
}  // namespace Layers

class LayerMask {
public:
    // The layer of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or empty when it has none.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; an unknown name is an error that names it.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace Velmora::Platform
