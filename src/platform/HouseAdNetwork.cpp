/*
 * Shows a full-screen advertisement with a countdown and a separate banner strip, both built from
 * interface objects. Present sets the countdown and builds the advertisement, Update runs it down
 * and earns the reward at zero, and Close destroys the objects and ends the showing. The banner
 * has its own root and follows BannerVisibilityChanged. Later methods reach the built parts
 * through refs and check them first, since the objects can be gone by then.
 */
#include "platform/HouseAdNetwork.h"

#include <cmath>
#include <string>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Velmora::Platform {

namespace {

// The game's palette.
constexpr std::uint32_t kSky = 0x2E5E8C;
constexpr std::uint32_t kNight = 0x1D3F60;
constexpr std::uint32_t kGold = 0xF2C94C;
constexpr std::uint32_t kCardboard = 0xC8955B;
constexpr std::uint32_t kBelt = 0x3A3F47;
constexpr std::uint32_t kBrick = 0xC0504D;
constexpr std::uint32_t kRoof = 0x7A2E2C;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Makes a child of fixed size at a single anchor point. Box and Label build on it by adding one
// graphic each, so all three take the anchor as a fraction of the parent and the position as an
// offset from there.
SceneObject& Element(SceneObject& parent, const char* name, const glm::vec2& anchor, const glm::vec2& size,
                     const glm::vec2& position = {}) {
    SceneObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Anchor(anchor, size, position);
    return object;
}

Image& Box(SceneObject& parent, const char* name, const glm::vec2& anchor, const glm::vec2& size,
           std::uint32_t colour, float radius, const glm::vec2& position = {}) {
    auto& image = Element(parent, name, anchor, size, position).AddComponent<Image>();
    image.color = Color::Rgb(colour);
    image.cornerRadius = radius;
    // Boxes are decoration and must not take presses meant for the backdrop or the close button.
    image.raycastTarget = false;
    return image;
}

Text& Label(SceneObject& parent, const char* name, const glm::vec2& anchor, const glm::vec2& size,
            const std::string& text, float fontSize, FontFace face, const glm::vec2& position = {}) {
    auto& label = Element(parent, name, anchor, size, position).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.face = face;
    label.color = Color::Rgb(kWhite);
    return label;
}

SceneObject& ScreenCanvas(World& world, const char* name, int sortOrder) {
    SceneObject& object = world.CreateObject(name);
    // A scene change leaves this root standing, so whoever builds on it has to destroy it
    // explicitly, as Close and BannerVisibilityChanged do.
    world.DontDestroyOnSceneChange(object);
    object.AddComponent<Canvas>().sortOrder = sortOrder;
    object.AddComponent<CanvasScaler>().screenMatchMode = ScreenMatchMode::Expand;
    object.AddComponent<RectTransform>();
    return object;
}

// A post office with its belt and parcels, one of them golden: the game in one picture.
void DrawArt(SceneObject& card) {
    SceneObject& art = Element(card, "Art", {0.5f, 0.56f}, {820.0f, 620.0f});
    Box(art, "Office", {0.5f, 0.72f}, {420.0f, 260.0f}, kBrick, 24.0f);
    Box(art, "Roof", {0.5f, 0.93f}, {480.0f, 70.0f}, kRoof, 20.0f);
    Box(art, "Door", {0.5f, 0.62f}, {110.0f, 130.0f}, kNight, 12.0f);
    Box(art, "Sign", {0.5f, 0.83f}, {260.0f, 54.0f}, kGold, 12.0f);
    Box(art, "Belt", {0.5f, 0.2f}, {800.0f, 90.0f}, kBelt, 45.0f);
    const float parcels[] = {-270.0f, -90.0f, 90.0f, 270.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        // The parcel at index 2 is the golden one. Centres lie 180 apart and each parcel is 110
        // wide, which leaves gaps of 70.
        Box(art, "Parcel", {0.5f, 0.2f}, {110.0f, 110.0f}, i == 2 ? kGold : kCardboard, 14.0f,
            {parcels[i], 80.0f});
    }
}

}  // namespace

void HouseAdNetwork::Present() {
    // The countdown is set first because the text and the button colour are both derived from it.
    // The label is built empty, so without the last call it would stay blank until the next
    // Update.
    _countdownLeft = static_cast<float>(settings.countdownSeconds);
    BuildAdvertisement();
    UpdateCountdownText();
}

void HouseAdNetwork::BuildAdvertisement() {
    World& world = GetWorld();
    SceneObject& root = ScreenCanvas(world, "House Advertisement", kSortOrder);
    _advertisement = &root;
    // The backdrop takes every press, so nothing beneath it is touched while it shows.
    auto& backdrop = world.CreateObject("Backdrop", &root).AddComponent<Image>();
    backdrop.Owner().AddComponent<RectTransform>().Stretch();
    backdrop.color = Color::Rgb(kSky);

    SceneObject& card = Element(root, "Card", {0.5f, 0.5f}, {960.0f, 1500.0f});
    Box(card, "Card Face", {0.5f, 0.5f}, {960.0f, 1500.0f}, kNight, 48.0f);
    Label(card, "Title", {0.5f, 0.9f}, {900.0f, 160.0f}, "Tollbrook Post", 110.0f, FontFace::Title);
    DrawArt(card);
    Label(card, "Tagline", {0.5f, 0.28f}, {880.0f, 120.0f}, "Run the busiest post office in town", 52.0f,
          FontFace::Body);
    Box(card, "Play Badge", {0.5f, 0.16f}, {520.0f, 120.0f}, kGold, 60.0f);
    Label(card, "Play", {0.5f, 0.16f}, {520.0f, 120.0f}, "Play free", 64.0f, FontFace::Title);
    _countdownText = &Label(root, "Countdown", {0.5f, 0.04f}, {900.0f, 80.0f}, "", 48.0f, FontFace::Body);

    SceneObject& close = Element(root, "Close Button", {0.92f, 0.96f}, {120.0f, 120.0f});
    // Built directly rather than with Box, which would turn raycastTarget off and leave the
    // button's graphic deaf to presses. UpdateCountdownText later finds this image through the
    // button's owner to recolour it.
    auto& closeImage = close.AddComponent<Image>();
    closeImage.color = Color::Rgb(kNight);
    closeImage.cornerRadius = 60.0f;
    auto& button = close.AddComponent<Button>();
    button.targetGraphic = &closeImage;
    // The button lives on the advertisement's own root and can outlive this component, so
    // OnDestroy has to take the subscription back.
    button.OnClick.Subscribe(this, &HouseAdNetwork::Close);
    _closeButton = &button;
    _closeText = &Label(close, "Close Label", {0.5f, 0.5f}, {120.0f, 120.0f}, "X", 56.0f, FontFace::Title);
}

void HouseAdNetwork::Update() {
    // The second test also keeps the reward from being earned twice: once the countdown stands at
    // 0, later frames stop here.
    if (!Showing() || _countdownLeft <= 0.0f) {
        return;
    }
    _countdownLeft -= GetWorld().Time().DeltaTime();
    if (_countdownLeft <= 0.0f) {
        // Clamped before the reward is earned, so code run by EarnReward already reads 0 from
        // CountdownLeft. With 0.01 s left and a frame of 0.02 s, the value would otherwise stay at
        // -0.01.
        _countdownLeft = 0.0f;
        EarnReward();
    }
    UpdateCountdownText();
}

void HouseAdNetwork::UpdateCountdownText() {
    if (Text* text = _countdownText.Get()) {
        // Rounded up, so 4.2 shows as 5 and 0.3 as 1; the text does not reach 0 while the reward
        // is still outstanding.
        const int seconds = static_cast<int>(std::ceil(_countdownLeft));
        text->text = _countdownLeft > 0.0f
                         ? "Reward in " + std::to_string(seconds) + " s - closing now earns nothing"
                         : "Reward earned - close the advertisement";
    }
    if (Image* closeImage = _closeButton ? _closeButton->Owner().GetComponent<Image>() : nullptr) {
        // Gold marks the moment from which closing costs nothing.
        closeImage->color = Color::Rgb(_countdownLeft > 0.0f ? kNight : kGold);
    }
}

bool HouseAdNetwork::CloseButtonShown() const {
    return _closeButton && _closeButton->Owner().ActiveInHierarchy();
}

// The steps are the same before and after the reward; what differs is whether Update has called
// EarnReward by then. The state is reset before FinishShowing, so a new showing begun from inside
// that call would not have its countdown wiped.
void HouseAdNetwork::Close() {
    if (SceneObject* advertisement = _advertisement.Get()) {
        GetWorld().Destroy(*advertisement);
    }
    _advertisement = nullptr;
    _countdownLeft = 0.0f;
    FinishShowing();
}

void HouseAdNetwork::BannerVisibilityChanged() {
    if (BannerShown()) {
        BuildBanner();
    } else if (SceneObject* banner = _banner.Get()) {
        GetWorld().Destroy(*banner);
    }
}

void HouseAdNetwork::BuildBanner() {
    // A banner that already stands is kept, so repeated show calls do not stack strips.
    if (_banner) {
        return;
    }
    SceneObject& root = ScreenCanvas(GetWorld(), "House Banner", kBannerSortOrder);
    _banner = &root;
    SceneObject& strip = GetWorld().CreateObject("Strip", &root);
    auto& rect = strip.AddComponent<RectTransform>();
    // Anchored to both bottom corners with no extra width, the strip spans its parent, and the
    // pivot on its lower edge lets the height grow upwards.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {0.0f, settings.bannerHeight};
    // Above a home-bar inset, as the SDKs place their banners.
    const glm::ivec2 screen = GetWorld().Backend().ScreenSize();
    const float scale = root.GetComponent<CanvasScaler>()->ScaleFactor(screen);
    // The inset is in screen pixels while the layout is in canvas units: 102 pixels at a scale of
    // 1.5 become 68 units. A scale of zero gives no inset instead of a division by zero. It is
    // read once, when the banner is built.
    const float inset = scale > 0.0f ? GetWorld().Backend().Device().SafeInsets().bottom / scale : 0.0f;
    rect.anchoredPosition = {0.0f, inset};
    auto& image = strip.AddComponent<Image>();
    image.color = Color::Rgb(kNight);
    // The strip's colour reaches the screen's bottom edge under the home bar.
    SceneObject& below = GetWorld().CreateObject("Below", &strip);
    auto& belowRect = below.AddComponent<RectTransform>();
    belowRect.anchorMin = {0.0f, 0.0f};
    belowRect.anchorMax = {1.0f, 0.0f};
    // The pivot on the upper edge hangs this piece from the strip's bottom, and its height equals
    // the inset, so it fills just the gap below.
    belowRect.pivot = {0.5f, 1.0f};
    belowRect.sizeDelta = {0.0f, inset};
    below.AddComponent<Image>().color = Color::Rgb(kNight);
    Box(strip, "Parcel", {0.05f, 0.5f}, {90.0f, 90.0f}, kGold, 12.0f);
    Label(strip, "Text", {0.52f, 0.5f}, {820.0f, settings.bannerHeight},
          "Ad - Tollbrook Post: new towns to deliver to", 38.0f, FontFace::Body);
}

void HouseAdNetwork::OnDestroy() {
    // The ref is empty when no advertisement was built or its button is gone, and then there is
    // nothing to undo.
    if (Button* button = _closeButton.Get()) {
        button->OnClick.Unsubscribe(this, &HouseAdNetwork::Close);
    }
}

}  // namespace Velmora::Platform
