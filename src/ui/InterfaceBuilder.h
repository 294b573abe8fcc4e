#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "catalogs/InterfaceData.h"
#include "platform/Ref.h"
#include "platform/RenderList.h"

namespace Velmora::Platform {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// The colours of the game's interface.
namespace InterfaceLook {
inline constexpr Platform::Color kBarColor = Platform::Color::Rgb(0x1E2A38, 0.88f);
inline constexpr Platform::Color kPillColor = Platform::Color::Rgb(0x0F1720, 0.75f);
inline constexpr Platform::Color kPanelColor = Platform::Color::Rgb(0xF4EFE6);
inline constexpr Platform::Color kRowColor = Platform::Color::Rgb(0xFFFFFF);
inline constexpr Platform::Color kInkColor = Platform::Color::Rgb(0x2B2B2B);
inline constexpr Platform::Color kLightColor = Platform::Color::Rgb(0xFFFFFF);
inline constexpr Platform::Color kGoldColor = Platform::Color::Rgb(0xF5B700);
inline constexpr Platform::Color kGoldInkColor = Platform::Color::Rgb(0xB07800);
inline constexpr Platform::Color kBuyColor = Platform::Color::Rgb(0x43A047);
inline constexpr Platform::Color kGreyColor = Platform::Color::Rgb(0x9E9E9E);
inline constexpr Platform::Color kTabColor = Platform::Color::Rgb(0x2F6FB5);
inline constexpr Platform::Color kDimColor = Platform::Color::Rgb(0x000000, 0.55f);
inline constexpr Platform::Color kOutlineColor = Platform::Color::Rgb(0x3A2600, 0.9f);
inline constexpr Platform::Color kRaysColor = Platform::Color::Rgb(0xFFD54A, 0.75f);

// The interface's own pictures in the data folder's sprites (scripts/make-icons.py draws them).
inline constexpr const char* kCoinSprite = "ui_coin";
inline constexpr const char* kLockSprite = "ui_lock";
inline constexpr const char* kRaysSprite = "ui_rays";
inline constexpr const char* kSparkleSprite = "ui_sparkle";
inline constexpr const char* kArrowSprite = "ui_arrow";
inline constexpr const char* kCloseSprite = "ui_close";
}  // namespace InterfaceLook

// The small language the interface screens are written in: every element is a named node with a
// rectangle in its parent's, filled, labelled or made a button; sizes and texts come from the
// interface variant's data by key.
class InterfaceBuilder {
public:
    explicit InterfaceBuilder(std::shared_ptr<const InterfaceData> data) : _data(std::move(data)) {}

    float N(const char* key) const { return _data->Number(key); }
    const std::string& T(const char* key) const { return _data->Text(key); }
    float Seconds(const char* key) const { return N(key) / 1000.0f; }
    const std::shared_ptr<const InterfaceData>& Data() const { return _data; }

    static Platform::SceneObject& Node(Platform::SceneObject& parent, const std::string& name);
    static Platform::RectTransform& Rect(Platform::SceneObject& node);
    static Platform::SceneObject& Stretched(Platform::SceneObject& parent, const std::string& name,
                                            float inset = 0.0f);
    static Platform::SceneObject& Placed(Platform::SceneObject& parent, const std::string& name,
                                         glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                                         glm::vec2 size, glm::vec2 position = {});
    static Platform::SceneObject& Anchored(Platform::SceneObject& parent, const std::string& name,
                                           glm::vec2 anchor, glm::vec2 size, glm::vec2 position = {});
    static Platform::Image& Fill(Platform::SceneObject& node, Platform::Color color, float radius = 0.0f,
                                 bool raycast = true);
    // A picture from the sprites, shown in its own colours; it does not catch presses.
    static Platform::Image& Icon(Platform::SceneObject& node, const std::string& sprite);
    Platform::Text& Label(Platform::SceneObject& node, const std::string& text, float size,
                          Platform::Color color, Platform::TextAlign align = Platform::TextAlign::Center,
                          Platform::FontFace face = Platform::FontFace::Body) const;
    // A coloured button with a label across it.
    Platform::Button& ButtonWith(Platform::SceneObject& node, Platform::Color color, const std::string& text,
                                 float fontSize) const;
    // Fades a window or panel in and out (View's "Show" and "Hide").
    void FadeStates(Platform::SceneObject& node) const;

    // A row's buy button at its right end; `price` is the button's label.
    Platform::SceneObject& BuyButton(Platform::SceneObject& row, const std::string& priceText,
                                     Platform::Ref<Platform::Text>& price,
                                     Platform::Ref<Platform::Button>& button) const;
    // The text area of a row, left of its button: its upper or lower half.
    Platform::SceneObject& RowText(Platform::SceneObject& row, const std::string& name, bool upper,
                                   float left) const;
    // The picture at a row's left end; answers where the row's texts start.
    float RowIcon(Platform::SceneObject& row, const std::string& sprite,
                  Platform::Image** image = nullptr) const;

private:
    std::shared_ptr<const InterfaceData> _data;
};

}  // namespace Velmora::Engine
