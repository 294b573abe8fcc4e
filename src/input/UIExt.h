#pragma once

namespace Velmora::Platform {
class World;
}

namespace Velmora {

class UIExt {
public:
    // True only in a frame in which the pointer went down over an interface raycast target.
    static bool CheckPointerOnOverUI(const Platform::World& world);
    // A press or release that the interface takes: it went down over the interface now, or the
    // pointer is over the interface.
    static bool IsPointerOverInterface(const Platform::World& world);
};

}  // namespace Velmora
