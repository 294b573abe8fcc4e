#pragma once

#include <filesystem>
#include <string_view>

#include "catalogs/ContentData.h"
#include "catalogs/ContentError.h"
#include "catalogs/ContentProblem.h"

namespace Velmora {

// Reads the authored catalogs of a data folder (its "catalogs" subfolder, one JSON file a catalog)
// and checks them: structure, types, required values, unique ids, references between catalogs.
class ContentLoader {
public:
    static constexpr int OfficesPerLocation = 6;
    // The highest access level a location may ask for: the bound of every level the game keeps.
    static constexpr int MaxAccessLevel = 1000000;

    // The catalog file of the given catalog class name, e.g. "LocationTypesManager".
    static std::filesystem::path CatalogFile(const std::filesystem::path& dir, std::string_view catalogName);

    // Reads whatever can be read and adds every problem to `report`; what it returns is only
    // complete when the report stays clean.
    static ContentData Read(const std::filesystem::path& dir, ContentReport& report);

    // Every problem of the folder; an empty report means the content is sound.
    static ContentReport Check(const std::filesystem::path& dir);

    // The content of a sound folder; throws ContentError listing every problem otherwise.
    static ContentData Load(const std::filesystem::path& dir);
};

}  // namespace Velmora
