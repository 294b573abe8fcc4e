/*
 * Translates between layer names and numbers by scanning one small table, which GetMask also uses
 * through NameToLayer.
 */
#include "core/GameLayers.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

namespace Velmora::Core {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 6> kNames{{
    {"Default", Layers::Default},
    {"UI", Layers::UI},
    {"Belt", Layers::Belt},
    {"Ground", Layers::Ground},
    {"Office", Layers::Office},
    {"Parcel", Layers::Parcel},
}};
}  // namespace

int GameLayers::NameToLayer(std::string_view name) {
    for (const auto& [layerName, layer] : kNames) {
        if (layerName == name) {
            return layer;
        }
    }
    // GetMask relies on this negative result to recognise an unknown name.
    return -1;
}

std::string_view GameLayers::LayerToName(int layer) {
    for (const auto& [layerName, number] : kNames) {
        if (number == layer) {
            return layerName;
        }
    }
    return {};
}

std::uint32_t GameLayers::GetMask(std::initializer_list<std::string_view> names) {
    // An empty list yields 0. For "Belt" and "Ground" the loop merges the masks of layers 8 and 9.
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            // Throwing keeps -1 from reaching LayerMask::Of.
            throw std::invalid_argument("unknown layer '" + std::string(name) + "'");
        }
        mask |= Platform::LayerMask::Of(layer);
    }
    return mask;
}

}  // namespace Velmora::Core
