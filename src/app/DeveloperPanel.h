#pragma once

namespace Velmora {
struct Catalogs;
}
namespace Velmora::Platform {
class World;
}

namespace Velmora::App {

// The developer overlay's panel (F1 in the window): frame statistics, the time scale and the
// scenes and locations to switch to. Immediate-mode GUI calls only; the window backend hosts them.
class DeveloperPanel {
public:
    DeveloperPanel(Platform::World& world, const Catalogs& catalogs) : _world(world), _catalogs(catalogs) {}
    void Draw();

private:
    void DrawLocations();

    Platform::World& _world;
    const Catalogs& _catalogs;
    float _timeScale = 1.0f;
};

}  // namespace Velmora::App
