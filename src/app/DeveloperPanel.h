#pragma once

namespace Velmora::Platform {
class World;
}

namespace Velmora::App {

// The developer overlay's panel (F1 in the window): frame statistics, the time scale and the
// scenes to switch to. Immediate-mode GUI calls only; the window backend hosts them.
class DeveloperPanel {
public:
    explicit DeveloperPanel(Platform::World& world) : _world(world) {}
    void Draw();

private:
    Platform::World& _world;
    float _timeScale = 1.0f;
};

}  // namespace Velmora::App
