/*
 * The catalog of parcel kinds; PostSubjectType loads it as a resource under this ClassName.
 */
#pragma once

#include "catalogs/PostSubjectType.h"
#include "catalogs/TypesManagerAsset.h"

namespace Velmora {

class PostSubjectTypesManager : public TypesManagerAsset<PostSubjectType> {
public:
    static constexpr const char* ClassName = "PostSubjectTypesManager";

    using TypesManagerAsset::TypesManagerAsset;
};

}  // namespace Velmora
