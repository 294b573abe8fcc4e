#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogs/InterfaceData.h"

namespace Velmora::Platform {
class Resources;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::App {

// Registers one interface template per file of `dataDir`/interface, under the file's template
// name (the name the interface catalog's entry gives). Returns the names, in file-name order.
std::vector<std::string> RegisterInterfaceTemplates(Platform::Resources& resources,
                                                    const std::filesystem::path& dataDir);
void RegisterInterfaceTemplate(Platform::Resources& resources, std::shared_ptr<const InterfaceData> data);

// Builds the interface tree under `root`: the installer and controller, the master canvas, the
// game screen (top bar, change-location button, the two shops in a bottom panel), the three collect
// windows and the office window.
void BuildInterface(Platform::SceneObject& root, const std::shared_ptr<const InterfaceData>& data);

}  // namespace Velmora::App
