/*
 * Copies the three device values out of the catalog data and names
 * InterfaceTypesManager::ClassName as the resource from which the variant's manager is loaded.
 */
#include "catalogs/InterfaceType.h"

#include "catalogs/InterfaceTypesManager.h"
#include "platform/Resources.h"

namespace Velmora {

InterfaceType::InterfaceType(const InterfaceTypeData& data)
    : AbstractTypeAsset(data), _os(data.os), _model(data.model), _style(data.style) {}

std::string InterfaceType::NameClassManager() const {
    return InterfaceTypesManager::ClassName;
}

AbstractTypesManagerAsset* InterfaceType::FindManager(const Platform::Resources& resources) const {
    return resources.LoadAsset<InterfaceTypesManager>(NameClassManager());
}

}  // namespace Velmora
