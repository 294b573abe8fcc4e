#pragma once

#include <string>
#include <vector>

#include "catalogs/OfficeSide.h"

namespace Velmora {

// What every catalog entry carries.
struct TypeData {
    int id = 0;
    std::string name;
    std::string templateName;
};

struct InterfaceTypeData : TypeData {
    std::string os;  // a prefix of the device's value, or "Default"
    std::string model;
    std::string style;
};

struct LevelTypeData : TypeData {
    std::string icon;
};

struct LocationTypeData : TypeData {
    std::string icon;
    int accessLevel = 1;
    std::vector<int> officeTypes;  // office kind ids; position + 1 is an office's id in the location
};

struct OfficeTypeData : TypeData {
    OfficeSide side = OfficeSide::Left;
    int postSubjectType = 0;  // parcel kind id
};

struct PostSubjectTypeData : TypeData {
    std::string icon;
};

template <class TItem>
struct CatalogData {
    int currentId = 0;  // the last id handed out
    std::vector<TItem> items;
};

// The authored catalogs as read from the data folder.
struct ContentData {
    CatalogData<InterfaceTypeData> interfaceTypes;
    CatalogData<LevelTypeData> levelTypes;
    CatalogData<LocationTypeData> locationTypes;
    CatalogData<OfficeTypeData> officeTypes;
    CatalogData<PostSubjectTypeData> postSubjectTypes;
};

}  // namespace Velmora
