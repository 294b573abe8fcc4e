#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "catalogs/AdsContent.h"
#include "catalogs/ContentData.h"
#include "catalogs/ContentProblem.h"
#include "catalogs/InterfaceData.h"
#include "catalogs/LocationLayout.h"

namespace Velmora {

// Everything the game reads from a data folder, read and checked in one pass: the catalogs
// (catalogs/), one file per interface template (interface/*.json), one layout per location of
// the catalog (locations/location<id>.json) and the advertising settings (ads.json), and the
// references between them: every interface variant names an interface file's template, every interface file is used by a variant, every
// location has its layout and every layout names its own location.
//
// A further kind of content file gets a reader step in Read and a member here, so that the start
// and `content check` read it the same way.
struct GameContent {
    ContentData catalogs;
    std::vector<std::shared_ptr<const InterfaceData>> interfaces;  // in file-name order
    std::map<int, LocationLayout> layouts;                         // by location id
    AdsContent ads;                                                // ads.json

    static constexpr const char* InterfaceFolder = "interface";

    // Reads whatever can be read and adds every problem to `report`; what it returns is only
    // complete when the report stays clean.
    static GameContent Read(const std::filesystem::path& dir, ContentReport& report);
    // The content of a sound folder; throws ContentError listing every problem otherwise.
    static GameContent Load(const std::filesystem::path& dir);
};

}  // namespace Velmora
