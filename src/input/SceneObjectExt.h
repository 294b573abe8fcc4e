#pragma once

#include <cstdint>

namespace Velmora::Platform {
class SceneObject;
}

namespace Velmora {

class SceneObjectExt {
public:
    // True when the bit of the object's layer is set in the mask.
    static bool CompareLayerMask(const Platform::SceneObject& object, std::uint32_t layerMask);
};

}  // namespace Velmora
