#pragma once

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class GameView;
class InterfaceBuilder;
}  // namespace Velmora::Engine

namespace Velmora::App {

// The game screen over the location: the top bar (coins, level and its progress, the level-up
// button), the change-location button, the shops in their bottom panel and the template of the
// earned-coins label that rises over a paying office.
Engine::GameView& BuildGameView(Platform::SceneObject& canvas, const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
