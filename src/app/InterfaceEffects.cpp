#include "app/InterfaceEffects.h"

#include <memory>

#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/InterfaceBuilder.h"
#include "ui/PulsingUI.h"
#include "ui/TouchControllerView.h"

namespace Velmora::App {

using Engine::InterfaceBuilder;
using Platform::SceneObject;

void BuildTouchLayer(SceneObject& canvas, const InterfaceBuilder& builder) {
    SceneObject& layer = InterfaceBuilder::Stretched(canvas, "Touches");
    auto& touch = layer.AddComponent<Engine::TouchControllerView>();
    touch._parent = &layer;
    touch._durationTouch = builder.Seconds("touchMilliseconds");
    const float size = builder.N("touchMarkerSize");
    touch._template =
        std::make_shared<Platform::Template>("Interface Touch Marker", [size](SceneObject& root) {
            root.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.5f}, {size, size});
            root.SetLocalScale(glm::vec3(0.4f, 0.4f, 1.0f));
            InterfaceBuilder::Fill(root, Platform::Color::Rgb(0xFFFFFF, 0.7f), size * 0.5f, false);
            SceneObject& hole = InterfaceBuilder::Stretched(root, "Hole", size * 0.12f);
            InterfaceBuilder::Fill(hole, Platform::Color::Rgb(0xFFFFFF, 0.25f), size * 0.38f, false);
            // Authored at one second: the view plays it over its own duration.
            root.AddComponent<Platform::Animator>().states = {
                Platform::AnimatorState{.name = Engine::TouchControllerView::kTouchState,
                                        .scale = glm::vec3(1.2f, 1.2f, 1.0f),
                                        .alpha = 0.0f,
                                        .seconds = 1.0f}};
        });
}

void AddPulse(SceneObject& node, const InterfaceBuilder& builder) {
    auto& pulse = node.AddComponent<Engine::PulsingUI>();
    pulse._rt = &InterfaceBuilder::Rect(node);
    pulse._min = builder.N("pulseMinPercent") / 100.0f;
    pulse._max = builder.N("pulseMaxPercent") / 100.0f;
    pulse._speed = builder.N("pulseSpeedPercent") / 100.0f;
}

}  // namespace Velmora::App
