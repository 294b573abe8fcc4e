/*
 * Turns checked content into the game's catalogs of shared entries and hands each catalog to the
 * resources. Plain kinds are built straight from their data, while offices and locations also get
 * pointers to the entries their ids name. Entries are therefore built from the bottom up: parcel
 * kinds, then office kinds, then locations. The catalogs returned are the same objects that were
 * registered, so both sides share them.
 */
#include "catalogs/Catalogs.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Resources.h"

namespace Velmora {

namespace {

template <class TEntry>
using Entries = std::vector<std::shared_ptr<TEntry>>;

// Makes one entry per item in the order of the data; `make` decides what else an entry is given,
// such as the objects its ids refer to.
template <class TEntry, class TData, class Make>
Entries<TEntry> MakeEntries(const CatalogData<TData>& data, Make make) {
    Entries<TEntry> entries;
    entries.reserve(data.items.size());
    for (const TData& item : data.items) {
        entries.push_back(make(item));
    }
    return entries;
}

// Finds the entry a reference names; checked content always has it.
template <class TEntry>
std::shared_ptr<TEntry> FindById(const Entries<TEntry>& entries, int id, const std::string& what) {
    for (const auto& entry : entries) {
        if (entry->ID() == id) {
            return entry;
        }
    }
    // A miss is a logic_error and not a ContentError, because the loader has already reported
    // dangling references.
    throw std::logic_error(what + " " + std::to_string(id) + " is not in its catalog");
}

}  // namespace

Catalogs Catalogs::Register(Platform::Resources& resources, const ContentData& content,
                            Platform::SettingsStore& settings) {
    const auto interfaces = MakeEntries<InterfaceType>(
        content.interfaceTypes,
        [](const InterfaceTypeData& item) { return std::make_shared<InterfaceType>(item); });
    const auto levels = MakeEntries<LevelType>(
        content.levelTypes, [](const LevelTypeData& item) { return std::make_shared<LevelType>(item); });
    const auto parcels = MakeEntries<PostSubjectType>(
        content.postSubjectTypes,
        [](const PostSubjectTypeData& item) { return std::make_shared<PostSubjectType>(item); });
    // Needs `parcels` to be filled: each office kind looks its parcel kind up there, and offices
    // with the same id share one object.
    const auto offices = MakeEntries<OfficeType>(content.officeTypes, [&](const OfficeTypeData& item) {
        return std::make_shared<OfficeType>(item, FindById(parcels, item.postSubjectType, "parcel kind"),
                                            settings);
    });
    const auto locations =
        MakeEntries<LocationType>(content.locationTypes, [&](const LocationTypeData& item) {
            // The list order is kept, since an office's id in the location is its position + 1:
            // with ids {4, 9, ...}, office kind 9 becomes office 2.
            Entries<OfficeType> officeTypes;
            for (int id : item.officeTypes) {
                officeTypes.push_back(FindById(offices, id, "office kind"));
            }
            return std::make_shared<LocationType>(item, std::move(officeTypes));
        });

    Catalogs catalogs{
        std::make_shared<InterfaceTypesManager>(interfaces, content.interfaceTypes.currentId),
        std::make_shared<LevelTypesManager>(levels, content.levelTypes.currentId),
        std::make_shared<LocationTypesManager>(locations, content.locationTypes.currentId),
        std::make_shared<OfficeTypesManager>(offices, content.officeTypes.currentId),
        std::make_shared<PostSubjectTypesManager>(parcels, content.postSubjectTypes.currentId),
    };
    resources.RegisterAsset(InterfaceTypesManager::ClassName, catalogs.interfaceTypes);
    resources.RegisterAsset(LevelTypesManager::ClassName, catalogs.levelTypes);
    resources.RegisterAsset(LocationTypesManager::ClassName, catalogs.locationTypes);
    resources.RegisterAsset(OfficeTypesManager::ClassName, catalogs.officeTypes);
    resources.RegisterAsset(PostSubjectTypesManager::ClassName, catalogs.postSubjectTypes);
    return catalogs;
}

}  // namespace Velmora
