#pragma once

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class ChangeLocationView;
class InterfaceBuilder;
}  // namespace Velmora::Engine

namespace Velmora::App {

// The location-change window ("Map"): one entry per location with its name, the level it needs,
// its income per minute and its state (locked with a lock, open, or "you are here"); a close
// button and a press on the dim layer close it.
Engine::ChangeLocationView& BuildChangeLocationWindow(Platform::SceneObject& canvas,
                                                      const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
