#pragma once

#include <glm/glm.hpp>

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class CoinsView;
class FeedbackEffects;
class InterfaceBuilder;
}

namespace Velmora::App {

// The layer under the heads-up display that shows a ring where the player presses the scene.
void BuildTouchLayer(Platform::SceneObject& canvas, const Engine::InterfaceBuilder& builder);
// Makes an element breathe: its scale pulses gently about 1.
void AddPulse(Platform::SceneObject& node, const Engine::InterfaceBuilder& builder);
// The layer over every window for the purchase sparkles and the collected coins' flights.
Engine::FeedbackEffects& BuildFeedbackLayer(Platform::SceneObject& canvas, Engine::CoinsView& counter,
                                            const Engine::InterfaceBuilder& builder);
// Light rays turning slowly about a point of `parent`; what is built after them draws over them.
void AddRays(Platform::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
             const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
