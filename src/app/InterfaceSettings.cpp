/*
 * Builds the settings window and the gear that opens it, as scene nodes under a canvas and a top
 * bar passed in by the caller. The gear and the window share no pointer: both are given the same
 * show event name, and that links a press to the window. Each switch row returns its toggle, which
 * is stored in the view, so the view works on toggles it did not make. The nodes are built in an
 * active window, which is hidden as the last step.
 */
#include "app/InterfaceSettings.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/InterfaceWindows.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "ui/InterfaceBuilder.h"
#include "ui/SendUiEventOnClick.h"
#include "ui/SettingsView.h"
#include "ui/ToggleSpriteSwap.h"

namespace Velmora::App {

namespace {

using Engine::InterfaceBuilder;
using Engine::InterfaceLook::kBarColor;
using Engine::InterfaceLook::kBuyColor;
using Engine::InterfaceLook::kGreyColor;
using Engine::InterfaceLook::kInkColor;
using Engine::InterfaceLook::kLightColor;
using Engine::InterfaceLook::kPillColor;
using Engine::InterfaceLook::kRowColor;
using Engine::InterfaceLook::kTabColor;
using Platform::Color;
using Platform::SceneObject;

// With alpha 0 the switch's own fill paints nothing, so the colour seen comes from whichever of
// the two faces under it is active.
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};

// A cog of circles: eight round teeth on a ring, the body over them, a hole in the middle.
void BuildGear(SceneObject& topBar, const InterfaceBuilder& builder) {
    // Every part is a fraction of the gear's size. At size 100 a tooth is 20 wide with its centre
    // 30 from the middle, so it reaches out to 40, while the body's radius is 28 and leaves the
    // outer 12 of each tooth in view.
    const float size = builder.N("gearSize");
    SceneObject& gear = InterfaceBuilder::Anchored(topBar, "Settings Button", {0.0f, 0.5f}, {size, size},
                                                   {builder.N("gearLeft"), 0.0f});
    InterfaceBuilder::Fill(gear, kPillColor, size * 0.5f);
    const float tooth = size * 0.2f;
    const float ring = size * 0.3f;
    for (int i = 0; i < 8; ++i) {
        // The step is a quarter of pi, 45 degrees: i = 0 points right, i = 2 points straight up,
        // and i = 7 closes the ring at 315 degrees.
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4.0f;
        SceneObject& node =
            InterfaceBuilder::Anchored(gear, "Tooth " + std::to_string(i + 1), {0.5f, 0.5f}, {tooth, tooth},
                                       ring * glm::vec2(std::cos(angle), std::sin(angle)));
        InterfaceBuilder::Fill(node, kLightColor, tooth * 0.5f, false);
    }
    const float body = size * 0.56f;
    // Added after the teeth so that it covers their inner parts; the hole follows in the bar's
    // colour and looks cut through.
    InterfaceBuilder::Fill(InterfaceBuilder::Anchored(gear, "Body", {0.5f, 0.5f}, {body, body}), kLightColor,
                           body * 0.5f, false);
    const float hole = size * 0.22f;
    InterfaceBuilder::Fill(InterfaceBuilder::Anchored(gear, "Hole", {0.5f, 0.5f}, {hole, hole}), kBarColor,
                           hole * 0.5f, false);
    auto& button = gear.AddComponent<Platform::Button>();
    auto& sender = gear.AddComponent<Engine::SendUiEventOnClick>();
    sender._button = &button;
    // This must stay the event name given to WindowNode in BuildSettingsWindow, or a press on the
    // gear no longer reaches the window.
    sender._eventName = Engine::SettingsView::kShowEvent;
}

// One state of a switch: its track in the state's colour with the knob at one end.
Platform::Image& SwitchFace(SceneObject& node, const char* name, Color track, bool knobRight,
                            const glm::vec2& size) {
    SceneObject& face = InterfaceBuilder::Stretched(node, name);
    auto& image = InterfaceBuilder::Fill(face, track, size.y * 0.5f, false);
    // The knob leaves 8 units free above and below, and the offset of 8 moves it in from its end
    // of the track. A switch 60 high gets a knob of 44; a height of 16 or less leaves no knob at
    // all.
    const float knob = size.y - 16.0f;
    SceneObject& knobNode = InterfaceBuilder::Anchored(face, "Knob", {knobRight ? 1.0f : 0.0f, 0.5f},
                                                       {knob, knob}, {knobRight ? -8.0f : 8.0f, 0.0f});
    InterfaceBuilder::Fill(knobNode, kLightColor, knob * 0.5f, false);
    return image;
}

Platform::Toggle& BuildSwitchRow(SceneObject& panel, const char* name, const char* textKey, int index,
                                 const InterfaceBuilder& builder) {
    const float margin = builder.N("margin");
    const float height = builder.N("settingsRowHeight");
    // The first row starts 170 below the panel's top, leaving room for the title. With a row
    // height of 100 and a margin of 20, indexes 0, 1 and 2 start at 170, 290 and 410.
    SceneObject& row = InterfaceBuilder::Placed(
        panel, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {-2.0f * margin, height},
        {0.0f, -(170.0f + static_cast<float>(index) * (height + margin))});
    InterfaceBuilder::Fill(row, kRowColor, builder.N("cornerRadius"));
    SceneObject& label = InterfaceBuilder::Placed(row, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f},
                                                  {-2.0f * margin, 0.0f}, {margin, 0.0f});
    builder.Label(label, builder.T(textKey), builder.N("fontMedium"), kInkColor, Platform::TextAlign::Left,
                  Platform::FontFace::Title);
    const glm::vec2 size{builder.N("switchWidth"), builder.N("switchHeight")};
    SceneObject& switchNode = InterfaceBuilder::Anchored(row, "Switch", {1.0f, 0.5f}, size, {-margin, 0.0f});
    InterfaceBuilder::Fill(switchNode, kClear, size.y * 0.5f);
    switchNode.AddComponent<Platform::Button>();
    auto& toggle = switchNode.AddComponent<Platform::Toggle>();
    auto& swap = switchNode.AddComponent<Engine::ToggleSpriteSwap>();
    // The swap holds pointers to the toggle and to both face images, all on this node or under it,
    // so they belong to the same switch.
    swap._targetToggle = &toggle;
    swap._onSprite = &SwitchFace(switchNode, "On", kBuyColor, true, size);
    swap._offSprite = &SwitchFace(switchNode, "Off", kGreyColor, false, size);
    // Drawn on, as a fresh install reads every switch; the stored value shows once the window opens.
    toggle.SetIsOnWithoutNotify(true);
    // Both faces are created active and fill the same area, so the off face is hidden here to
    // agree with the on state just set.
    swap._offSprite->Owner().SetActive(false);
    return toggle;
}

}  // namespace

Engine::SettingsView& BuildSettingsWindow(SceneObject& canvas, SceneObject& topBar,
                                          const InterfaceBuilder& builder) {
    BuildGear(topBar, builder);
    // WindowNode fills this pointer in; it is null until that call and is dereferenced from the
    // title onwards.
    SceneObject* panel = nullptr;
    SceneObject& window = WindowNode(canvas, "Settings Window", Engine::SettingsView::kShowEvent,
                                     builder.N("settingsWindowHeight"), builder, panel);
    // The dim layer is looked up by name and used without a null check, so WindowNode has to
    // create a child called exactly "Dim".
    SceneObject& dim = *window.FindChild("Dim");
    AddBackOnClick(dim, dim.AddComponent<Platform::Button>());
    auto& view = window.AddComponent<Engine::SettingsView>();
    WindowTitle(*panel, builder.T("settingsTitle"), builder);
    // The index only sets the row's height in the panel, so the three must differ or the rows
    // would overlap.
    view._soundToggle = &BuildSwitchRow(*panel, "Sound", "settingsSound", 0, builder);
    view._musicToggle = &BuildSwitchRow(*panel, "Music", "settingsMusic", 1, builder);
    view._vibrationToggle = &BuildSwitchRow(*panel, "Vibration", "settingsVibration", 2, builder);
    SceneObject& close = InterfaceBuilder::Anchored(
        *panel, "Close Button", {0.5f, 0.0f}, {builder.N("closeButtonWidth"), builder.N("closeButtonHeight")},
        {0.0f, 40.0f});
    AddBackOnClick(close, builder.ButtonWith(close, kTabColor, builder.T("close"), builder.N("fontMedium")));
    window.SetActive(false);
    return view;
}

}  // namespace Velmora::App
