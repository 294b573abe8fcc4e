/*
 * Builds the window that lists the locations, and the template for one entry of that list.
 * BuildChangeLocationWindow takes the frame from WindowNode, adds the title, the list area and the
 * close button, and gives the view the list node and the template. An entry has three looks,
 * Locked, Available and Selected: the animator blends colour and alpha, while AnimatorStateObjects
 * switches the lock, the badge and whether the entry can be pressed. The two are tied together by
 * the state names alone, so a renamed state has to change in both tables.
 */
#include "app/InterfaceLocationWindow.h"

#include <memory>

#include "app/InterfaceWindows.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AnimatorStateObjects.h"
#include "ui/ChangeLocationView.h"
#include "ui/ChangeLocationViewItem.h"
#include "ui/GameView.h"
#include "ui/InterfaceBuilder.h"
#include "ui/VerticalLayout.h"

namespace Velmora::App {

namespace {

using Engine::InterfaceBuilder;
using Engine::InterfaceLook::kGoldColor;
using Engine::InterfaceLook::kGoldInkColor;
using Engine::InterfaceLook::kInkColor;
using Engine::InterfaceLook::kRowColor;
using Engine::InterfaceLook::kTabColor;
using Platform::Color;
using Platform::SceneObject;

// Used for the row and for the hole of the padlock, so that the hole looks cut out. The match
// holds on a locked row, and the rules hide the lock in the other two states.
constexpr Color kLockedRowColor = Color::Rgb(0xD6D6D6);
constexpr Color kSelectedRowColor = Color::Rgb(0xFFF3C4);
constexpr Color kLockColor = Color::Rgb(0x5A5A5A);

// A padlock drawn with the kit: a shackle over a body.
void BuildLock(SceneObject& parent, float size) {
    SceneObject& lock =
        InterfaceBuilder::Anchored(parent, "Lock", {1.0f, 0.5f}, {size, size}, {-size * 0.4f, 0.0f});
    // The shackle comes before the body, so the body covers its lower end and the two read as one
    // shape.
    SceneObject& shackle =
        InterfaceBuilder::Anchored(lock, "Shackle", {0.5f, 0.72f}, {size * 0.56f, size * 0.5f}, {0.0f, 0.0f});
    InterfaceBuilder::Fill(shackle, kLockColor, size * 0.28f, false);
    InterfaceBuilder::Fill(
        InterfaceBuilder::Anchored(shackle, "Hole", {0.5f, 0.35f}, {size * 0.3f, size * 0.36f}, {0.0f, 0.0f}),
        kLockedRowColor, size * 0.15f, false);
    InterfaceBuilder::Fill(
        InterfaceBuilder::Anchored(lock, "Body", {0.5f, 0.32f}, {size * 0.8f, size * 0.56f}, {0.0f, 0.0f}),
        kLockColor, size * 0.1f, false);
}

// Fills an empty root with one row: the name in the upper half, the level and the profit side by
// side in the lower half. The whole row is the button.
void BuildEntry(SceneObject& root, const InterfaceBuilder& builder) {
    const float margin = builder.N("margin");
    const float height = builder.N("locationRowHeight");
    auto& rect = root.AddComponent<Platform::RectTransform>();
    // The row is a strip hung from the top of its parent, as wide as the parent because the width
    // offset is 0, and of fixed height.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, height};
    // The authored look is the Locked one, the entry's initial state.
    InterfaceBuilder::Fill(root, kLockedRowColor, builder.N("cornerRadius"));
    auto& item = root.AddComponent<Engine::ChangeLocationViewItem>();
    item._uiButton = &root.AddComponent<Platform::Button>();

    SceneObject& name = InterfaceBuilder::Placed(root, "Name", {0.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 0.5f},
                                                 {-2.0f * margin, 0.0f}, {margin, 0.0f});
    item._nameText = &builder.Label(name, "", builder.N("fontMedium"), kInkColor, Platform::TextAlign::Left,
                                    Platform::FontFace::Title);
    // With a margin of 20 the level runs from 20 to the row's middle, and the profit from the
    // middle to 20 before the right edge, so the two cannot overlap.
    SceneObject& level = InterfaceBuilder::Placed(root, "Level", {0.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 0.5f},
                                                  {-margin, 0.0f}, {margin, 0.0f});
    item._levelText = &builder.Label(level, builder.T("locationLevel"), builder.N("fontSmall"), kInkColor,
                                     Platform::TextAlign::Left);
    SceneObject& profit = InterfaceBuilder::Placed(root, "Profit", {0.5f, 0.0f}, {1.0f, 0.5f}, {0.0f, 0.5f},
                                                   {-margin, 0.0f}, {0.0f, 0.0f});
    item._profitCoinsInMinuteText =
        &builder.Label(profit, builder.T("locationProfit"), builder.N("fontSmall"), kGoldInkColor,
                       Platform::TextAlign::Left, Platform::FontFace::Title);
    const float badge = height * 0.5f;
    SceneObject& here = InterfaceBuilder::Anchored(
        root, "Here", {1.0f, 1.0f}, {builder.N("buyButtonWidth"), badge}, {-margin * 0.5f, -margin * 0.5f});
    // The pivot in the upper right corner makes the offset count from the badge's own corner, so
    // it lies half a margin inside the row.
    InterfaceBuilder::Rect(here).pivot = {1.0f, 1.0f};
    InterfaceBuilder::Fill(here, kGoldColor, badge * 0.5f, false);
    builder.Label(InterfaceBuilder::Stretched(here, "Label"), builder.T("locationHere"),
                  builder.N("fontSmall"), Color::Rgb(0xFFFFFF), Platform::TextAlign::Center,
                  Platform::FontFace::Title);
    BuildLock(root, height * 0.45f);
    // BuildLock returns nothing, so the node is found by name. The name must match the one used
    // there, as the result is dereferenced unchecked.
    SceneObject& lock = *root.FindChild("Lock");

    here.SetActive(false);

    // The look per state: a locked entry is grey with its lock and cannot be pressed, the current
    // one gold with its badge.
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    // Same alpha as the Locked state below, so a new entry looks right before its animator has
    // played anything.
    group.alpha = 0.75f;
    auto& animator = root.AddComponent<Platform::Animator>();
    animator.transitionSeconds = builder.Seconds("transitionMilliseconds");
    animator.states = {
        Platform::AnimatorState{.name = "Locked", .color = kLockedRowColor, .alpha = 0.75f},
        Platform::AnimatorState{.name = "Available", .color = kRowColor, .alpha = 1.0f},
        Platform::AnimatorState{.name = "Selected", .color = kSelectedRowColor, .alpha = 1.0f}};
    item._animator = &animator;
    auto& objects = root.AddComponent<Engine::AnimatorStateObjects>();
    objects._animator = &animator;
    objects._group = &group;
    // A rule holds the state's name, the nodes to show, the nodes to hide and whether the row
    // takes presses. Selected, for example, shows the badge, hides the lock and takes presses.
    objects._rules = {{"Locked", {&lock}, {&here}, false},
                      {"Available", {}, {&lock, &here}, true},
                      {"Selected", {&here}, {&lock}, true}};
}

}  // namespace

// WindowNode sets `panel` through its last argument, so nothing may use the pointer before that
// call. A press on the dimmed ground and the close button go back in the same way, through
// AddBackOnClick.
Engine::ChangeLocationView& BuildChangeLocationWindow(SceneObject& canvas, const InterfaceBuilder& builder) {
    SceneObject* panel = nullptr;
    SceneObject& window =
        WindowNode(canvas, "Change Location Window", Engine::GameView::kChangeLocationShowEvent,
                   builder.N("locationWindowHeight"), builder, panel);
    SceneObject& dim = *window.FindChild("Dim");
    AddBackOnClick(dim, dim.AddComponent<Platform::Button>());
    auto& view = window.AddComponent<Engine::ChangeLocationView>();
    WindowTitle(*panel, builder.T("changeLocationTitle"), builder);
    const float margin = builder.N("margin");
    // The list leaves 180 free at the top and the close button's height plus 60 at the bottom.
    // With a button of 100 it is 340 shorter than the panel and shifted down by 10, so it ends 160
    // above the bottom, 20 clear of the button, which covers 40 to 140.
    SceneObject& list =
        InterfaceBuilder::Placed(*panel, "Entries", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
                                 {-2.0f * margin, -(180.0f + builder.N("closeButtonHeight") + 60.0f)},
                                 {0.0f, (builder.N("closeButtonHeight") + 60.0f - 180.0f) * 0.5f});
    auto& layout = list.AddComponent<Engine::VerticalLayout>();
    layout._spacing = builder.N("shopRowSpacing");
    view._content = &list;
    view._changeLocationViewItemTemplate = std::make_shared<Platform::Template>(
        "Interface Location Entry",
        [data = builder.Data()](SceneObject& root) { BuildEntry(root, InterfaceBuilder(data)); });
    SceneObject& close = InterfaceBuilder::Anchored(
        *panel, "Close Button", {0.5f, 0.0f}, {builder.N("closeButtonWidth"), builder.N("closeButtonHeight")},
        {0.0f, 40.0f});
    AddBackOnClick(close, builder.ButtonWith(close, kTabColor, builder.T("close"), builder.N("fontMedium")));
    // Switched off last, once the tree is wired; the view sits on this node and is inactive until
    // the window is shown.
    window.SetActive(false);
    return view;
}

}  // namespace Velmora::App
