/*
 * Binds the shared TypesManagerAsset to LevelType and holds the name its entries load it by.
 */
#pragma once

#include "catalogs/LevelType.h"
#include "catalogs/TypesManagerAsset.h"

namespace Velmora {

class LevelTypesManager : public TypesManagerAsset<LevelType> {
public:
    static constexpr const char* ClassName = "LevelTypesManager";

    using TypesManagerAsset::TypesManagerAsset;
};

}  // namespace Velmora
