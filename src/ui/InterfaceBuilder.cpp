/*
 * Assembles interface elements by adding components to scene objects. Node makes the object with
 * its rectangle, the placing helpers set that rectangle, and Fill, Label and ButtonWith put a look
 * and behaviour on top. The row helpers combine these into a picture, texts and a buy button, and
 * share the same data keys for their widths, so a key changed in one has to be changed in the
 * others.
 */
#include "ui/InterfaceBuilder.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

using Platform::Color;
using Platform::SceneObject;

SceneObject& InterfaceBuilder::Node(SceneObject& parent, const std::string& name) {
    SceneObject& node = parent.GetWorld().CreateObject(name, &parent);
    node.AddComponent<Platform::RectTransform>();
    return node;
}

// The node must carry a RectTransform, as those from Node do: the result is dereferenced directly.
Platform::RectTransform& InterfaceBuilder::Rect(SceneObject& node) {
    return *node.GetComponent<Platform::RectTransform>();
}

SceneObject& InterfaceBuilder::Stretched(SceneObject& parent, const std::string& name, float inset) {
    SceneObject& node = Node(parent, name);
    Rect(node).Stretch(inset, inset, inset, inset);
    return node;
}

SceneObject& InterfaceBuilder::Placed(SceneObject& parent, const std::string& name, glm::vec2 anchorMin,
                                      glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                                      glm::vec2 position) {
    SceneObject& node = Node(parent, name);
    Platform::RectTransform& rect = Rect(node);
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return node;
}

SceneObject& InterfaceBuilder::Anchored(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                        glm::vec2 size, glm::vec2 position) {
    SceneObject& node = Node(parent, name);
    Rect(node).Anchor(anchor, size, position);
    return node;
}

Platform::Image& InterfaceBuilder::Fill(SceneObject& node, Color color, float radius, bool raycast) {
    auto& image = node.AddComponent<Platform::Image>();
    image.color = color;
    image.cornerRadius = radius;
    image.raycastTarget = raycast;
    return image;
}

Platform::Image& InterfaceBuilder::Icon(SceneObject& node, const std::string& sprite) {
    // The white tint leaves the picture in its own colours, and without raycast a press goes to
    // what lies behind it.
    Platform::Image& image = Fill(node, InterfaceLook::kLightColor, 0.0f, false);
    image.sprite = sprite;
    return image;
}

Platform::Text& InterfaceBuilder::Label(SceneObject& node, const std::string& text, float size, Color color,
                                        Platform::TextAlign align, Platform::FontFace face) const {
    auto& label = node.AddComponent<Platform::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = align;
    label.face = face;
    return label;
}

Platform::Button& InterfaceBuilder::ButtonWith(SceneObject& node, Color color, const std::string& text,
                                               float fontSize) const {
    // The fill takes presses by default and gives the button its area; the text lies on a child
    // stretched over it, whose name BuyButton looks up.
    Fill(node, color, N("cornerRadius"));
    auto& button = node.AddComponent<Platform::Button>();
    Label(Stretched(node, "Label"), text, fontSize, InterfaceLook::kLightColor, Platform::TextAlign::Center,
          Platform::FontFace::Title);
    return button;
}

void InterfaceBuilder::FadeStates(SceneObject& node) const {
    node.AddComponent<Platform::CanvasGroup>();
    auto& animator = node.AddComponent<Platform::Animator>();
    // Seconds turns the data's milliseconds into seconds, 250 into 0.25. The state names below
    // have to match those a View asks for.
    animator.transitionSeconds = Seconds("transitionMilliseconds");
    animator.states = {Platform::AnimatorState{.name = "Show", .alpha = 1.0f},
                       Platform::AnimatorState{.name = "Hide", .alpha = 0.0f}};
}

SceneObject& InterfaceBuilder::BuyButton(SceneObject& row, const std::string& priceText,
                                         Platform::Ref<Platform::Text>& price,
                                         Platform::Ref<Platform::Button>& button) const {
    // Anchored at the middle of the row's right edge and moved left by half a margin.
    SceneObject& node = Anchored(row, "Buy Button", {1.0f, 0.5f}, {N("buyButtonWidth"), N("buyButtonHeight")},
                                 {-N("margin") * 0.5f, 0.0f});
    button = &ButtonWith(node, InterfaceLook::kBuyColor, priceText, N("fontMedium"));
    // ButtonWith has just made the "Label" child; renaming it there would leave nothing here to
    // dereference.
    price = node.FindChild("Label")->GetComponent<Platform::Text>();
    return node;
}

SceneObject& InterfaceBuilder::RowText(SceneObject& row, const std::string& name, bool upper,
                                       float left) const {
    // The anchors span the row's width, so the size is what to take off it: in a row of 600 with
    // `left` 100, a button of 160 and a margin of 20, it is -280, and the text runs from 100 to
    // 420. The height is exactly half the row.
    const float right = N("buyButtonWidth") + N("margin");
    return Placed(row, name, {0.0f, upper ? 0.5f : 0.0f}, {1.0f, upper ? 1.0f : 0.5f}, {0.0f, 0.5f},
                  {-(left + right), 0.0f}, {left, 0.0f});
}

float InterfaceBuilder::RowIcon(SceneObject& row, const std::string& sprite, Platform::Image** image) const {
    const float icon = N("productIconSize");
    const float margin = N("margin");
    Platform::Image& made =
        Icon(Anchored(row, "Icon", {0.0f, 0.5f}, {icon, icon}, {margin * 0.5f, 0.0f}), sprite);
    if (image != nullptr) {
        *image = &made;
    }
    // Fits RowText's `left`: an icon of 64 and a margin of 16 give 80.
    return icon + margin;
}

}  // namespace Velmora::Engine
