/*
 * Gives locations their own manager type, with the name LocationType passes to LoadAsset to find
 * it.
 */
#pragma once

#include "catalogs/LocationType.h"
#include "catalogs/TypesManagerAsset.h"

namespace Velmora {

class LocationTypesManager : public TypesManagerAsset<LocationType> {
public:
    static constexpr const char* ClassName = "LocationTypesManager";

    using TypesManagerAsset::TypesManagerAsset;
};

}  // namespace Velmora
