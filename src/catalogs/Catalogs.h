#pragma once

#include <memory>

#include "catalogs/ContentData.h"
#include "catalogs/InterfaceTypesManager.h"
#include "catalogs/LevelTypesManager.h"
#include "catalogs/LocationTypesManager.h"
#include "catalogs/OfficeTypesManager.h"
#include "catalogs/PostSubjectTypesManager.h"

namespace Velmora::Platform {
class Resources;
class SettingsStore;
}  // namespace Velmora::Platform

namespace Velmora {

// The five catalogs of the game. The resources own them; these are shared handles for the code
// that builds the game.
struct Catalogs {
    std::shared_ptr<InterfaceTypesManager> interfaceTypes;
    std::shared_ptr<LevelTypesManager> levelTypes;
    std::shared_ptr<LocationTypesManager> locationTypes;
    std::shared_ptr<OfficeTypesManager> officeTypes;
    std::shared_ptr<PostSubjectTypesManager> postSubjectTypes;

    // Builds the catalogs from checked content (ContentLoader::Load) and registers each in the
    // resources under its class name. Office kinds keep their levels in `settings`.
    static Catalogs Register(Platform::Resources& resources, const ContentData& content,
                             Platform::SettingsStore& settings);
};

}  // namespace Velmora
