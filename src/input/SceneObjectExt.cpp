/*
 * Answers whether a scene object's layer is among those selected by a bit mask.
 */
#include "input/SceneObjectExt.h"

#include "platform/Layers.h"
#include "platform/SceneObject.h"

namespace Velmora {

bool SceneObjectExt::CompareLayerMask(const Platform::SceneObject& object, std::uint32_t layerMask) {
    return Platform::LayerMask::Contains(layerMask, object.Layer());
}

}  // namespace Velmora
