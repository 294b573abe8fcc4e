#pragma once

#include <memory>
#include <vector>

#include "catalogs/InterfaceData.h"

namespace Velmora::Platform {
class Resources;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::App {

// Registers one interface template per interface file read (GameContent), under the file's template
// name, the name the interface catalog's variants give.
void RegisterInterfaceTemplates(Platform::Resources& resources,
                                const std::vector<std::shared_ptr<const InterfaceData>>& interfaces);
void RegisterInterfaceTemplate(Platform::Resources& resources, std::shared_ptr<const InterfaceData> data);

// Builds the interface tree under `root`: the installer and controller, the master canvas, the
// game screen (top bar, change-location button, the two shops in a bottom panel), the three collect
// windows and the office window.
void BuildInterface(Platform::SceneObject& root, const std::shared_ptr<const InterfaceData>& data);

}  // namespace Velmora::App
