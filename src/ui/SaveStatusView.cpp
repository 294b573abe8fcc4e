/*
 * Builds a canvas with a warning banner and, when the settings store reports a recovery, a notice
 * window. The recovery is read once, in Start, while the banner follows the store's commit state
 * in every Update. Both elements are held by references that are checked before use, and they are
 * shown and hidden by their active state rather than created and destroyed.
 */
#include "ui/SaveStatusView.h"

#include "platform/Layers.h"
#include "platform/SceneObject.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

namespace {

using namespace Platform;

// Over the game's own canvases and its ad views.
constexpr int kSortOrder = 1000;
// Wrapping counts characters and doesn't measure glyphs, so a change to the notice's font size or
// to the panel's width of 960 needs this count looked at too.
constexpr std::size_t kCharactersPerLine = 38;
constexpr float kNoticeFontSize = 36.0f;
constexpr float kBottomBarHeight = 150.0f;

// Breaks a text into lines of at most `width` characters, at spaces where it can; a long word
// (a path) is cut where it must.
std::string Wrapped(const std::string& text, std::size_t width) {
    // The width must be above zero, or the inner loop would never shorten the word. A run of
    // spaces shrinks to one, because the empty words between them add nothing.
    std::string out;
    std::size_t lineLength = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t space = text.find(' ', start);
        std::string word = text.substr(start, space == std::string::npos ? std::string::npos : space - start);
        start = space == std::string::npos ? text.size() : space + 1;
        while (!word.empty()) {
            // The 1 is the space before the word: with width 10 and 6 characters on the line, a
            // word of 4 needs 11 and moves to a new line. The word's size is capped at the width,
            // so one too long for any line also starts on a fresh line.
            if (lineLength > 0 && lineLength + 1 + std::min(word.size(), width) > width) {
                out += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                out += ' ';
                ++lineLength;
            }
            // A word of 25 characters at width 10 comes out as 10, 10 and 5. Each full piece fills
            // its line, so the test above breaks before the next one and no space gets into the
            // word.
            const std::string piece = word.substr(0, width - lineLength);
            out += piece;
            lineLength += piece.size();
            word.erase(0, piece.size());
        }
    }
    return out;
}

// Sets the UI layer on each object explicitly, so every element of the banner and the notice
// should be made through here.
SceneObject& Element(World& world, const std::string& name, SceneObject& parent) {
    SceneObject& object = world.CreateObject(name, &parent);
    object.SetLayer(Layers::UI);
    return object;
}

Text& Label(World& world, SceneObject& parent, const std::string& text, float fontSize) {
    SceneObject& object = Element(world, "Text", parent);
    object.AddComponent<RectTransform>().Stretch(24.0f, 16.0f, 24.0f, 16.0f);
    auto& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = Color::Rgb(0xFFFFFF);
    return label;
}

}  // namespace

std::string SaveStatusView::NoticeText(const SaveRecovery& recovery) {
    if (recovery.restoredBackup) {
        return "Your save was damaged; restored the backup of " + recovery.backupTime +
               ", kept the damaged file as " + recovery.damagedKeptAs.string();
    }
    // The path of the damaged file is named in this case too, since it is all that is left of the
    // old progress.
    return "Your save was damaged and no backup could be used, so the game starts fresh; kept the damaged "
           "file as " +
           recovery.damagedKeptAs.string();
}

void SaveStatusView::Start() {
    SceneObject& root = Owner();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortOrder = kSortOrder;
    canvas.overrideSorting = true;
    root.AddComponent<CanvasScaler>().matchWidthOrHeight = 0.5f;
    BuildBanner(root);
    const SettingsStore* settings = GetWorld().Settings();
    // Without a store or a recovery no notice is built; _notice stays empty and NoticeShown
    // returns false.
    if (settings != nullptr && settings->Recovery()) {
        _noticeText = NoticeText(*settings->Recovery());
        BuildNotice(root, _noticeText);
    }
    // Run once here, after the banner exists, so that a store already failing at the start shows
    // it without waiting for the next Update.
    Update();
}

void SaveStatusView::BuildBanner(SceneObject& canvas) {
    SceneObject& banner = Element(GetWorld(), "Cannot Save Banner", canvas);
    auto& rect = banner.AddComponent<RectTransform>();
    // Both anchors lie on the bottom edge and span its width, so a size of 0 in x means the full
    // width and 84 in y is the height. With the pivot at the bottom, the banner covers 150 to 234
    // above the edge.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {0.0f, 84.0f};
    // Just above the bottom buttons, so the balance, the level and the map stay in sight.
    rect.anchoredPosition = {0.0f, kBottomBarHeight};
    auto& background = banner.AddComponent<Image>();
    background.color = Color::Rgb(0xB3261E, 0.92f);
    // Information only: presses go through to the interface below.
    background.raycastTarget = false;
    Label(GetWorld(), banner, kBannerText, 30.0f);
    // Starts hidden; from here on Update alone decides whether it is active.
    banner.SetActive(false);
    _banner = banner;
}

void SaveStatusView::BuildNotice(SceneObject& canvas, const std::string& text) {
    World& world = GetWorld();
    SceneObject& notice = Element(world, "Save Notice", canvas);
    notice.AddComponent<RectTransform>().Stretch();
    notice.AddComponent<Image>().color = Color::Rgb(0x000000, 0.6f);  // a dimmer that catches presses

    SceneObject& panel = Element(world, "Panel", notice);
    panel.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {960.0f, 640.0f});
    auto& face = panel.AddComponent<Image>();
    face.color = Color::Rgb(0x2B3A55);
    face.cornerRadius = 32.0f;
    SceneObject& message = Element(world, "Message", panel);
    message.AddComponent<RectTransform>().Stretch(0.0f, 160.0f, 0.0f, 0.0f);
    // The message is wrapped before it reaches the label, so _noticeText keeps the text without
    // the added line breaks and Notice returns it that way.
    Label(world, message, Wrapped(text, kCharactersPerLine), kNoticeFontSize);

    SceneObject& ok = Element(world, "OK", panel);
    ok.AddComponent<RectTransform>().Anchor({0.5f, 0.0f}, {320.0f, 112.0f}, {0.0f, 40.0f});
    auto& button = ok.AddComponent<Image>();
    button.color = Color::Rgb(0x3D8B3D);
    button.cornerRadius = 24.0f;
    Label(world, ok, "OK", 44.0f).face = FontFace::Title;
    ok.AddComponent<Button>().OnClick.Subscribe(this, &SaveStatusView::CloseNotice);
    _notice = notice;
}

void SaveStatusView::Update() {
    const SettingsStore* settings = GetWorld().Settings();
    const bool failing = settings != nullptr && settings->CommitFailing();
    // The state is set only when it differs, so a lasting failure doesn't activate the banner
    // again each frame. A missing store counts as not failing.
    if (SceneObject* banner = _banner.Get(); banner != nullptr && banner->ActiveSelf() != failing) {
        banner->SetActive(failing);
    }
}

bool SaveStatusView::BannerShown() const {
    const SceneObject* banner = _banner.Get();
    // Tests the whole hierarchy, so a banner that is itself active still counts as not shown while
    // the object holding the canvas is inactive.
    return banner != nullptr && banner->ActiveInHierarchy();
}

bool SaveStatusView::NoticeShown() const {
    const SceneObject* notice = _notice.Get();
    return notice != nullptr && notice->ActiveInHierarchy();
}

std::string SaveStatusView::Notice() const {
    // _noticeText outlives the closing of the notice, so the visible state decides whether it is
    // returned.
    return NoticeShown() ? _noticeText : "";
}

void SaveStatusView::CloseNotice() {
    // Hiding keeps the object, so a second call, or one with no notice built, does no harm.
    if (SceneObject* notice = _notice.Get()) {
        notice->SetActive(false);
    }
}

}  // namespace Velmora::Engine
