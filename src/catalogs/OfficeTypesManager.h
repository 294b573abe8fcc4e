/*
 * Narrows the generic catalog to office entries, inheriting its constructors and typed lookups and
 * adding a class name.
 */
#pragma once

#include "catalogs/OfficeType.h"
#include "catalogs/TypesManagerAsset.h"

namespace Velmora {

class OfficeTypesManager : public TypesManagerAsset<OfficeType> {
public:
    static constexpr const char* ClassName = "OfficeTypesManager";

    using TypesManagerAsset::TypesManagerAsset;
};

}  // namespace Velmora
