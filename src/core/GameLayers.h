#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/Layers.h"

namespace Velmora::Core {

// The named layers of the game's scenes, numbered here once so that scenes, templates and ray-cast
// masks agree; the first two are the engine's own.
namespace Layers {
using Platform::Layers::Default;
using Platform::Layers::UI;
constexpr int Belt = 8;
constexpr int Ground = 9;
constexpr int Office = 10;
constexpr int Parcel = 11;
}  // namespace Layers

class GameLayers {
public:
    // The layer of a name, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or empty when it has none.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; an unknown name is an error that names it.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Velmora::Core
