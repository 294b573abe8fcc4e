#pragma once

namespace Velmora::Platform {
class SceneObject;
}
namespace Velmora::Engine {
class InterfaceBuilder;
class TutorialView;
}  // namespace Velmora::Engine

namespace Velmora::App {

// The tutorial's layer over the whole interface, with its two fingers: the pointing hand that taps
// (buttons, trucks, offices, parcels) and the plain hand that glides (the swipe and scroll hints).
// Nothing of it takes a press, so the player taps through a finger.
Engine::TutorialView& BuildTutorialView(Platform::SceneObject& canvas,
                                        const Engine::InterfaceBuilder& builder);

}  // namespace Velmora::App
