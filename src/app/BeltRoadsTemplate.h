#pragma once

#include "app/BeltLook.h"

namespace Velmora {
struct BeltElementsLayout;
}
namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class OfficesManager;
}

namespace Velmora::App {

// Builds a location's belt-element roads under its conveyor: each element on a straight belt of
// its own with its slats, the links between them, the entries from the loop, and the binder that
// joins the office elements to their offices as these open.
void BuildBeltRoads(Platform::SceneObject& conveyorObject, Platform::SceneObject& slatContent,
                    const BeltElementsLayout& layout, const BeltLook& look, Engine::OfficesManager& offices);

}  // namespace Velmora::App
