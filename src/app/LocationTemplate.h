#pragma once

#include <map>

#include "catalogs/LocationLayout.h"

namespace Velmora {
struct Catalogs;
class LocationType;
}  // namespace Velmora
namespace Velmora::Platform {
class Resources;
}

namespace Velmora::App {

// The templates a location is built from, read from its authored layout: the location itself (its
// installer, managers, camera, ground, the two begin lanes, the three cycle loops and the six
// office positions with their locked signs and upgrade markers), the office of each of its office
// kinds (building, branch, collector, truck with its road and destination, forklift, gate,
// barrier) and the parcel of each parcel kind. The looks are built by LocationLook from the
// layout's palette.
class LocationTemplate {
public:
    static constexpr const char* kBoxTemplate = "Forklift Box";
    static constexpr const char* kSmallLoopMarker = "Conveyer_belt_short_rectangle";

    // Registers the templates of every location of the catalog from its layout (GameContent, which
    // gives every location one).
    static void RegisterAll(Platform::Resources& resources, const Catalogs& catalogs,
                            const std::map<int, LocationLayout>& layouts);
    static void Register(Platform::Resources& resources, const LocationType& location,
                         const LocationLayout& layout);
};

}  // namespace Velmora::App
