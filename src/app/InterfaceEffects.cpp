/*
 * Builds the interface's moving decorations out of nodes and components: the press marker, the
 * breathing scale, the layer for sparkles and flying coins, and the turning rays. Sizes, speeds
 * and times come from the builder's data, while a short-lived piece is described by a Template
 * whose lambda fills an empty root node. The functions share no state, and BuildFeedbackLayer
 * alone hands its component back to the caller. The components point straight at nodes and views
 * made here or passed in, so those must live as long as the components do.
 */
#include "app/InterfaceEffects.h"

#include <memory>

#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CoinView.h"
#include "ui/CoinsView.h"
#include "ui/FeedbackEffects.h"
#include "ui/InterfaceBuilder.h"
#include "ui/OneShotAnimation.h"
#include "ui/PulsingUI.h"
#include "ui/RotateUI.h"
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
    // `size` is captured by value, so the lambda keeps no reference to this function's locals or
    // to `builder` after the function has returned.
    touch._template =
        std::make_shared<Platform::Template>("Interface Touch Marker", [size](SceneObject& root) {
            root.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.5f}, {size, size});
            // The marker starts at 0.4 of its size and its state leads to 1.2 with alpha 0, so it
            // grows and fades in the same play.
            root.SetLocalScale(glm::vec3(0.4f, 0.4f, 1.0f));
            InterfaceBuilder::Fill(root, Platform::Color::Rgb(0xFFFFFF, 0.7f), size * 0.5f, false);
            // At a size of 100 the inset of 12 on each side leaves 76, and the radius of 38 is
            // half of that, so the inner shape is a circle too.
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
    // The data is in percent and the component takes plain factors: 95 becomes a scale of 0.95.
    pulse._min = builder.N("pulseMinPercent") / 100.0f;
    pulse._max = builder.N("pulseMaxPercent") / 100.0f;
    pulse._speed = builder.N("pulseSpeedPercent") / 100.0f;
}

Engine::FeedbackEffects& BuildFeedbackLayer(SceneObject& canvas, Engine::CoinsView& counter,
                                            const InterfaceBuilder& builder) {
    SceneObject& layer = InterfaceBuilder::Stretched(canvas, "Feedback");
    auto& effects = layer.AddComponent<Engine::FeedbackEffects>();
    effects._coinsView = &counter;
    effects._burstCount = static_cast<int>(builder.N("burstCoins"));
    effects._burstRadius = builder.N("burstRadius");
    effects._popScale = builder.N("popPercent") / 100.0f;
    effects._popSeconds = builder.Seconds("popMilliseconds");
    const float sparkle = builder.N("sparkleSize");
    const float seconds = builder.Seconds("sparkleMilliseconds");
    effects._sparkleTemplate =
        std::make_shared<Platform::Template>("Interface Sparkle", [sparkle, seconds](SceneObject& root) {
            root.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.5f}, {sparkle, sparkle});
            // The starting scale of 0.3 is what makes the sparkle open up on its way to the
            // state's 1.3; at 1.3 it would just fade.
            root.SetLocalScale(glm::vec3(0.3f, 0.3f, 1.0f));
            // Gold, so it shows on the light panels too.
            InterfaceBuilder::Icon(root, Engine::InterfaceLook::kSparkleSprite).color =
                Engine::InterfaceLook::kGoldColor;
            auto& animator = root.AddComponent<Platform::Animator>();
            animator.states = {Platform::AnimatorState{
                .name = "Play", .scale = glm::vec3(1.3f, 1.3f, 1.0f), .alpha = 0.0f, .seconds = seconds}};
            root.AddComponent<Engine::OneShotAnimation>()._animator = &animator;
        });
    const float coin = builder.N("coinSize");
    const float speed = builder.N("burstCoinSpeed");
    effects._coinTemplate =
        std::make_shared<Platform::Template>("Interface Burst Coin", [coin, speed](SceneObject& root) {
            auto& rect = root.AddComponent<Platform::RectTransform>();
            rect.Anchor({0.5f, 0.5f}, {coin, coin});
            InterfaceBuilder::Icon(root, Engine::InterfaceLook::kCoinSprite);
            auto& view = root.AddComponent<Engine::CoinView>();
            view._moveSpeed = speed;
            // The picture is drawn on the root itself, so the icon's rectangle is the root's own
            // and must be added before this.
            view._iconRt = &rect;
        });
    return effects;
}

void AddRays(SceneObject& parent, glm::vec2 anchor, glm::vec2 position, const InterfaceBuilder& builder) {
    const float size = builder.N("raysSize");
    SceneObject& rays = InterfaceBuilder::Anchored(parent, "Rays", anchor, {size, size}, position);
    InterfaceBuilder::Icon(rays, Engine::InterfaceLook::kRaysSprite).color =
        Engine::InterfaceLook::kRaysColor;
    rays.AddComponent<Engine::RotateUI>()._speed = builder.N("raysDegreesPerSecond");
}

}  // namespace Velmora::App
