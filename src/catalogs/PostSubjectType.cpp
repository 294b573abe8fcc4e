/*
 * Builds a parcel kind from its data record and finds its catalog by loading the resource named by
 * the manager's ClassName, so resource name and constant must agree.
 */
#include "catalogs/PostSubjectType.h"

#include "catalogs/PostSubjectTypesManager.h"
#include "platform/Resources.h"

namespace Velmora {

PostSubjectType::PostSubjectType(const PostSubjectTypeData& data)
    : AbstractTypeAsset(data), _icon(data.icon) {}

std::string PostSubjectType::NameClassManager() const {
    return PostSubjectTypesManager::ClassName;
}

AbstractTypesManagerAsset* PostSubjectType::FindManager(const Platform::Resources& resources) const {
    return resources.LoadAsset<PostSubjectTypesManager>(NameClassManager());
}

}  // namespace Velmora
