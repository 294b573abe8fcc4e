#pragma once

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class InterfaceBuilder;
}

namespace Velmora::App {

// The layer under the heads-up display that shows a ring where the player presses the scene.
void BuildTouchLayer(Platform::SceneObject& canvas, const Engine::InterfaceBuilder& builder);
// Makes an element breathe: its scale pulses gently about 1.
void AddPulse(Platform::SceneObject& node, const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
