/*
 * Builds a level entry from its data and finds the catalog it belongs to by loading the
 * LevelTypesManager asset under that class's ClassName.
 */
#include "catalogs/LevelType.h"

#include "catalogs/LevelTypesManager.h"
#include "platform/Resources.h"

namespace Velmora {

LevelType::LevelType(const LevelTypeData& data) : AbstractTypeAsset(data), _icon(data.icon) {}

std::string LevelType::NameClassManager() const {
    return LevelTypesManager::ClassName;
}

AbstractTypesManagerAsset* LevelType::FindManager(const Platform::Resources& resources) const {
    return resources.LoadAsset<LevelTypesManager>(NameClassManager());
}

}  // namespace Velmora
