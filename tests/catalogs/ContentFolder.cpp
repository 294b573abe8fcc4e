/*
 * Builds a small valid data folder for tests in a unique temporary directory. The constructor
 * fills the catalogs in memory and creates the directories, but no catalog file exists until Write
 * or WriteRaw is called. Tests edit the JSON in between, and the destructor deletes the directory
 * with all it holds.
 */
#include "ContentFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "catalogs/ContentLoader.h"

namespace Velmora {

namespace {

using nlohmann::json;

json Catalog(int currentId, json items) {
    return json{{"currentId", currentId}, {"items", std::move(items)}};
}

json SmallCatalogs() {
    json offices = json::array();
    json parcels = json::array();
    // Office N handles parcel N, so each reference between the two catalogs resolves. The current
    // ids of 6 further down match the highest id made here and must follow if the range grows.
    for (int id = 1; id <= 6; ++id) {
        offices.push_back({{"id", id},
                           {"name", fmt::format("Office {}", id)},
                           {"templateName", fmt::format("Office Template {}", id)},
                           {"side", "Left"},
                           {"postSubjectType", id}});
        parcels.push_back({{"id", id},
                           {"name", fmt::format("Parcel {}", id)},
                           {"templateName", fmt::format("Parcel Template {}", id)},
                           {"icon", fmt::format("parcel_{}", id)}});
    }
    // The explicit json::array calls keep the item lists arrays. Nested braces alone leave the
    // choice to nlohmann, which turns a list of string-keyed pairs into an object.
    return json{
        {"InterfaceTypesManager", Catalog(1, json::array({{{"id", 1},
                                                           {"name", "Phone"},
                                                           {"templateName", "Interface Phone"},
                                                           {"os", "Android"},
                                                           {"model", ""},
                                                           {"style", "Default"}}}))},
        {"LevelTypesManager",
         Catalog(2, json::array({{{"id", 1}, {"name", "Level 1"}, {"icon", "level_1"}},
                                 {{"id", 2}, {"name", "Level 2"}, {"icon", "level_2"}}}))},
        {"LocationTypesManager", Catalog(1, json::array({{{"id", 1},
                                                          {"name", "Town"},
                                                          {"templateName", "Location Town"},
                                                          {"icon", "location_1"},
                                                          {"accessLevel", 1},
                                                          {"officeTypes", {1, 2, 3, 4, 5, 6}}}}))},
        {"OfficeTypesManager", Catalog(6, offices)},
        {"PostSubjectTypesManager", Catalog(6, parcels)},
    };
}

}  // namespace

ContentFolder::ContentFolder() {
    // mkdtemp replaces the six X in place, so it needs a writable string, and pattern then holds
    // the name of the directory it created.
    std::string pattern = (std::filesystem::temp_directory_path() / "tollbrook-content-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    _dir = pattern;
    // WriteRaw opens files inside this directory, and an output stream does not create missing
    // directories.
    std::filesystem::create_directories(_dir / "catalogs");
    // Kept in a named variable because items() refers to the object it is called on, which has to
    // live through the loop.
    const json small = SmallCatalogs();
    for (const auto& [name, catalog] : small.items()) {
        catalogs[name] = catalog;
    }
}

ContentFolder::~ContentFolder() {
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
}

// Writes every catalog in the map again, so raw text meant to replace one of them has to be
// written after this call.
void ContentFolder::Write() const {
    for (const auto& [name, catalog] : catalogs) {
        WriteRaw(name, catalog.dump(2));
    }
}

void ContentFolder::WriteRaw(std::string_view catalog, std::string_view text) const {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // method returns. Old content is dropped, and binary mode keeps line breaks as given.
    std::ofstream(ContentLoader::CatalogFile(_dir, catalog), std::ios::binary | std::ios::trunc) << text;
}

}  // namespace Velmora
