#include "app/InterfaceTutorial.h"

#include <memory>

#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/TutorialFingerView.h"
#include "tutorial/TutorialView.h"
#include "ui/InterfaceBuilder.h"

namespace Velmora::App {

namespace {

using Engine::InterfaceBuilder;
using Platform::Color;
using Platform::SceneObject;

constexpr Color kSkinColor = Color::Rgb(0xFFFFFF);
constexpr Color kOutlineColor = Color::Rgb(0x1E2A38);
constexpr Color kShadowColor = Color::Rgb(0x000000, 0.28f);
constexpr Color kCuffColor = Color::Rgb(0x2F6FB5);
constexpr Color kHaloColor = Color::Rgb(0xF5B700, 0.3f);

// The hand's width as a fraction of its height, and where the fingertip (the pivot) sits.
constexpr float kHandAspect = 0.78f;
constexpr glm::vec2 kTip{0.27f, 1.0f};

// One rounded part of the hand, in fractions of the hand's height from its bottom-left corner.
struct Part {
    const char* name;
    glm::vec2 min;
    glm::vec2 max;
    float radius;
    bool cuff = false;
};

// A fist with the index finger up: finger, three folded fingers, palm, thumb and the sleeve's cuff.
constexpr Part kParts[] = {
    {"Index Finger", {0.12f, 0.46f}, {0.30f, 1.0f}, 0.09f},
    {"Middle Finger", {0.29f, 0.34f}, {0.46f, 0.60f}, 0.085f},
    {"Ring Finger", {0.44f, 0.32f}, {0.61f, 0.57f}, 0.085f},
    {"Little Finger", {0.59f, 0.30f}, {0.75f, 0.53f}, 0.08f},
    {"Palm", {0.07f, 0.12f}, {0.74f, 0.50f}, 0.15f},
    {"Thumb", {0.0f, 0.24f}, {0.24f, 0.41f}, 0.085f},
    {"Cuff", {0.13f, 0.0f}, {0.70f, 0.15f}, 0.04f, true},
};

void AddShape(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max, float radius,
              Color color) {
    SceneObject& node = InterfaceBuilder::Anchored(parent, name, {0.0f, 0.0f}, max - min, min);
    InterfaceBuilder::Fill(node, color, radius, false);
}

// The hand in three passes: a soft shadow, a dark outline that keeps it readable on the light map
// and the dark bars alike, then the white hand.
void DrawHand(SceneObject& hand, float height) {
    const float outline = height * 0.035f;
    const glm::vec2 shadowOffset{height * 0.03f, -height * 0.035f};
    for (const Part& part : kParts) {
        AddShape(hand, std::string(part.name) + " Shadow", part.min * height + shadowOffset - outline,
                 part.max * height + shadowOffset + outline, part.radius * height + outline, kShadowColor);
    }
    for (const Part& part : kParts) {
        AddShape(hand, std::string(part.name) + " Outline", part.min * height - outline,
                 part.max * height + outline, part.radius * height + outline, kOutlineColor);
    }
    for (const Part& part : kParts) {
        AddShape(hand, part.name, part.min * height, part.max * height, part.radius * height,
                 part.cuff ? kCuffColor : kSkinColor);
    }
}

// The finger's root: a rectangle the hand's size whose pivot is the fingertip, anchored at the
// centre of the tutorial layer.
SceneObject& FingerRoot(SceneObject& root, float height) {
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.pivot = kTip;
    rect.sizeDelta = {height * kHandAspect, height};
    return root;
}

void BuildTappingFinger(SceneObject& root, float height) {
    FingerRoot(root, height);
    const float halo = height * 0.55f;
    SceneObject& haloNode = InterfaceBuilder::Placed(root, "Halo", kTip, kTip, {0.5f, 0.5f}, {halo, halo});
    InterfaceBuilder::Fill(haloNode, kHaloColor, halo * 0.5f, false);
    // The hand presses about its fingertip, so the tip stays on the target.
    SceneObject& hand = InterfaceBuilder::Stretched(root, "Hand");
    InterfaceBuilder::Rect(hand).pivot = kTip;
    DrawHand(hand, height);
    auto& animator = hand.AddComponent<Platform::Animator>();
    // Authored as one tap a second; the view sets the cycle it wants.
    animator.states = {
        Platform::AnimatorState{.name = Engine::TutorialFingerView::kPressState,
                                .scale = glm::vec3(0.82f, 0.82f, 1.0f),
                                .seconds = 0.45f},
        Platform::AnimatorState{
            .name = Engine::TutorialFingerView::kReleaseState, .scale = glm::vec3(1.0f), .seconds = 0.55f},
    };
    root.AddComponent<Engine::TutorialFingerView>()._animator = &animator;
}

void BuildGlidingFinger(SceneObject& root, float height) {
    FingerRoot(root, height);
    SceneObject& hand = InterfaceBuilder::Stretched(root, "Hand");
    DrawHand(hand, height);
    root.AddComponent<Engine::TutorialFingerView>();
}

}  // namespace

Engine::TutorialView& BuildTutorialView(SceneObject& canvas, const InterfaceBuilder& builder) {
    SceneObject& layer = InterfaceBuilder::Stretched(canvas, "Tutorial");
    auto& view = layer.AddComponent<Engine::TutorialView>();
    const float fingerHeight = builder.N("tutorialFingerSize");
    const float simpleHeight = builder.N("tutorialSimpleFingerSize");
    view._tutorialFingerViewTemplate = std::make_shared<Platform::Template>(
        "Tutorial Finger", [fingerHeight](SceneObject& root) { BuildTappingFinger(root, fingerHeight); });
    view._tutorialSimpleFingerViewTemplate = std::make_shared<Platform::Template>(
        "Tutorial Simple Finger",
        [simpleHeight](SceneObject& root) { BuildGlidingFinger(root, simpleHeight); });
    return view;
}

}  // namespace Velmora::App
