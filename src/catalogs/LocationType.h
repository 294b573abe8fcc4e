#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogs/AbstractTypeAsset.h"
#include "catalogs/OfficeType.h"

namespace Velmora {

// A location: its icon, the player level from which it is open, its office kinds in position
// order (position + 1 is an office's id in the location) and the location installer template.
class LocationType : public AbstractTypeAsset {
public:
    LocationType(const LocationTypeData& data, std::vector<std::shared_ptr<OfficeType>> officeTypes);

    std::string NameClassManager() const override;

    const std::string& Icon() const { return _icon; }
    int AccessLevel() const { return _accessLevel; }

    void InstallerTemplate(TemplateCallback callback, Platform::Component& host) const {
        GetTemplate(std::move(callback), host);
    }

    // A fresh list: callers may change it without changing the entry.
    std::vector<OfficeType*> OfficeTypes() const;
    // The position, counted from 1, of the first office kind with that id; 0 when there is none.
    int GetIdInLocationByOfficeTypeId(int officeTypeId) const;
    // The position of the first office kind that takes that parcel kind; 0 when there is none.
    int GetIdInLocationByPostSubjectTypeId(int postSubjectTypeId) const;
    // Nothing outside 1 to the number of office kinds.
    OfficeType* GetOfficeTypeByIdInLocation(int idInLocation) const;

protected:
    AbstractTypesManagerAsset* FindManager(const Platform::Resources& resources) const override;

private:
    std::string _icon;
    int _accessLevel = 1;
    std::vector<std::shared_ptr<OfficeType>> _officeTypes;
};

}  // namespace Velmora
