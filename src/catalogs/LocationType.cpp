/*
 * Keeps a location's office kinds in position order and converts between ids and places in that
 * list. Places count from 1, which leaves 0 to mean not found: with kinds of ids 7, 4 and 9, id 4
 * gives 2, and 2 gives that kind back. The constructor refuses null kinds, so the lookups use
 * entries without a check.
 */
#include "catalogs/LocationType.h"

#include <stdexcept>

#include "catalogs/LocationTypesManager.h"
#include "platform/Resources.h"

namespace Velmora {

LocationType::LocationType(const LocationTypeData& data, std::vector<std::shared_ptr<OfficeType>> officeTypes)
    : AbstractTypeAsset(data),
      _icon(data.icon),
      _accessLevel(data.accessLevel),
      _officeTypes(std::move(officeTypes)) {
    // Loops over the member, because the parameter has been moved from.
    for (const auto& officeType : _officeTypes) {
        if (officeType == nullptr) {
            throw std::logic_error("location '" + data.name + "' lists an empty office kind");
        }
    }
}

std::string LocationType::NameClassManager() const {
    return LocationTypesManager::ClassName;
}

std::vector<OfficeType*> LocationType::OfficeTypes() const {
    std::vector<OfficeType*> copy;
    copy.reserve(_officeTypes.size());
    for (const auto& officeType : _officeTypes) {
        // These pointers are borrowed; the shared pointers in the entry keep ownership.
        copy.push_back(officeType.get());
    }
    return copy;
}

int LocationType::GetIdInLocationByOfficeTypeId(int officeTypeId) const {
    for (std::size_t i = 0; i < _officeTypes.size(); ++i) {
        if (_officeTypes[i]->ID() == officeTypeId) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int LocationType::GetIdInLocationByPostSubjectTypeId(int postSubjectTypeId) const {
    for (std::size_t i = 0; i < _officeTypes.size(); ++i) {
        // The parcel kind cannot be null, as OfficeType's constructor throws without one.
        if (_officeTypes[i]->PostSubjectType()->ID() == postSubjectTypeId) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

OfficeType* LocationType::GetOfficeTypeByIdInLocation(int idInLocation) const {
    // Tested before the cast below, where an id of 0 would turn into a huge index.
    if (idInLocation < 1 || idInLocation > static_cast<int>(_officeTypes.size())) {
        return nullptr;
    }
    return _officeTypes[static_cast<std::size_t>(idInLocation - 1)].get();
}

AbstractTypesManagerAsset* LocationType::FindManager(const Platform::Resources& resources) const {
    return resources.LoadAsset<LocationTypesManager>(NameClassManager());
}

}  // namespace Velmora
