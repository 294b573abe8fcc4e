/*
 * Builds the modal windows as trees of scene objects and hands the widgets that change later to
 * view components on each window's root. WindowNode makes the shared frame, the collect and office
 * builders fill its panel and then deactivate the window, and two add-on functions extend a
 * collect window that is already built. The child names "Panel" and "Dim" tie these steps
 * together, because later steps find those nodes by name.
 */
#include "app/InterfaceWindows.h"

#include "app/InterfaceEffects.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"
#include "ui/CollectView.h"
#include "ui/InterfaceBuilder.h"
#include "ui/ItemInOfficeView.h"
#include "ui/LevelUpOpensView.h"
#include "ui/OfficeView.h"
#include "ui/SendUiEventOnClick.h"

namespace Velmora::App {

namespace {

using Engine::InterfaceBuilder;
using Engine::InterfaceLook::kBuyColor;
using Engine::InterfaceLook::kDimColor;
using Engine::InterfaceLook::kGoldInkColor;
using Engine::InterfaceLook::kGreyColor;
using Engine::InterfaceLook::kInkColor;
using Engine::InterfaceLook::kPanelColor;
using Engine::InterfaceLook::kRowColor;
using Engine::InterfaceLook::kTabColor;
using Platform::SceneObject;

// `prefix` is both the row's node name and the stem of its text keys: "officeMaxStock" reads
// "officeMaxStockTitle" and "officeMaxStockProfit". A new row needs both texts under its prefix.
Engine::ItemInOfficeView& BuildOfficeRow(SceneObject& panel, const char* prefix, const char* sprite,
                                         int index, const InterfaceBuilder& builder) {
    const float margin = builder.N("margin");
    const float height = builder.N("officeRowHeight");
    // The row hangs from the panel's top edge, one margin in from each side, and `index` counts
    // rows downward. With a margin of 20 and a row height of 100, rows 0, 1 and 2 start 170, 290
    // and 410 below the top.
    SceneObject& row =
        InterfaceBuilder::Placed(panel, prefix, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                 {-2.0f * margin, height}, {0.0f, -(170.0f + index * (height + margin))});
    InterfaceBuilder::Fill(row, kRowColor, builder.N("cornerRadius"));
    auto& item = row.AddComponent<Engine::ItemInOfficeView>();
    const std::string key = prefix;
    // The icon comes first because the value it returns tells both texts where to begin.
    const float left = builder.RowIcon(row, sprite);
    builder.Label(builder.RowText(row, "Title", true, left), builder.T((key + "Title").c_str()),
                  builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left, Platform::FontFace::Title);
    item._profitText =
        &builder.Label(builder.RowText(row, "Profit", false, left), builder.T((key + "Profit").c_str()),
                       builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left);
    SceneObject& buy = builder.BuyButton(row, builder.T("officePrice"), item._priceText, item._uiButton);
    auto& animator = buy.AddComponent<Platform::Animator>();
    animator.transitionSeconds = builder.Seconds("transitionMilliseconds");
    // The states belong to the buy button's node, not the row's. They are told apart by name, so a
    // renamed state must also be renamed wherever it is played.
    animator.states = {Platform::AnimatorState{.name = "Locked", .color = kGreyColor},
                       Platform::AnimatorState{.name = "Available", .color = kBuyColor}};
    item._animator = &animator;
    return item;
}

}  // namespace

SceneObject& WindowNode(SceneObject& canvas, const std::string& name, const std::string& showEvent,
                        float height, const InterfaceBuilder& builder, SceneObject*& panel) {
    SceneObject& window = InterfaceBuilder::Stretched(canvas, name);
    builder.FadeStates(window);
    window.AddComponent<Platform::View>().showEvents = {showEvent};
    // Made before the panel so that the panel draws over it.
    InterfaceBuilder::Fill(InterfaceBuilder::Stretched(window, "Dim"), kDimColor);
    // Set through the reference parameter, so a caller can pass in a null pointer and use the
    // panel right after the call.
    panel = &InterfaceBuilder::Anchored(window, "Panel", {0.5f, 0.5f}, {builder.N("windowWidth"), height});
    InterfaceBuilder::Fill(*panel, kPanelColor, builder.N("cornerRadius"));
    return window;
}

void WindowTitle(SceneObject& panel, const std::string& text, const InterfaceBuilder& builder,
                 Platform::Ref<Platform::Text>* label) {
    // The title covers 30 to 150 below the panel's top. The subtitle starts at 150 and the office
    // rows at 170, so a taller title would run into them.
    SceneObject& title = InterfaceBuilder::Placed(panel, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                                  {-2.0f * builder.N("margin"), 120.0f}, {0.0f, -30.0f});
    auto& made = builder.Label(title, text, builder.N("fontLarge"), kInkColor, Platform::TextAlign::Center,
                               Platform::FontFace::Title);
    if (label != nullptr) {
        *label = &made;
    }
}

void AddBackOnClick(SceneObject& node, Platform::Button& button) {
    auto& sender = node.AddComponent<Engine::SendUiEventOnClick>();
    sender._button = &button;
    sender._eventName = Platform::UiSystem::kBackEvent;
}

Engine::CollectView& BuildCollectWindow(SceneObject& canvas, const std::string& name,
                                        const std::string& showEvent, const char* titleKey,
                                        const InterfaceBuilder& builder) {
    SceneObject* panel = nullptr;
    SceneObject& window = WindowNode(canvas, name, showEvent, builder.N("windowHeight"), builder, panel);
    auto& view = window.AddComponent<Engine::CollectView>();
    WindowTitle(*panel, builder.T(titleKey), builder);
    // Centred on the same point as the coin and made before it, so the rays lie behind the coin.
    AddRays(*panel, {0.5f, 0.5f}, {0.0f, 80.0f}, builder);
    SceneObject& coin =
        InterfaceBuilder::Anchored(*panel, "Coin Icon", {0.5f, 0.5f}, {140.0f, 140.0f}, {0.0f, 80.0f});
    InterfaceBuilder::Icon(coin, Engine::InterfaceLook::kCoinSprite);
    view._coinIconRt = &InterfaceBuilder::Rect(coin);
    SceneObject& coins =
        InterfaceBuilder::Placed(*panel, "Coins Text", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f},
                                 {-2.0f * builder.N("margin"), 110.0f}, {0.0f, -70.0f});
    view._coinsText = &builder.Label(coins, builder.T("collectCoins"), builder.N("fontLarge"), kGoldInkColor,
                                     Platform::TextAlign::Center, Platform::FontFace::Title);
    const glm::vec2 buttonSize{builder.N("collectButtonWidth"), builder.N("collectButtonHeight")};
    // Each button's centre sits this far from the middle, so the gap between the two is exactly
    // one margin. With a width of 300 and a margin of 20 the centres are at -160 and 160, and the
    // inner edges at -10 and 10.
    const float half = (buttonSize.x + builder.N("margin")) * 0.5f;
    SceneObject& collect =
        InterfaceBuilder::Anchored(*panel, "Collect Button", {0.5f, 0.0f}, buttonSize, {-half, 50.0f});
    view._collectUIButton =
        &builder.ButtonWith(collect, kTabColor, builder.T("collect"), builder.N("fontLarge"));
    SceneObject& collectX2 =
        InterfaceBuilder::Anchored(*panel, "Collect X2 Button", {0.5f, 0.0f}, buttonSize, {half, 50.0f});
    view._collectX2UIButton =
        &builder.ButtonWith(collectX2, kBuyColor, builder.T("collectX2"), builder.N("fontLarge"));
    window.SetActive(false);
    return view;
}

Platform::Text& AddWindowSubtitle(Engine::CollectView& view, const std::string& text,
                                  const InterfaceBuilder& builder) {
    // The view must sit on a window root made by WindowNode, since the panel is looked up by the
    // name given there.
    SceneObject& panel = *view.Owner().FindChild("Panel");
    SceneObject& line = InterfaceBuilder::Placed(panel, "Subtitle", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                                 {-2.0f * builder.N("margin"), 70.0f}, {0.0f, -150.0f});
    return builder.Label(line, text, builder.N("fontMedium"), kInkColor, Platform::TextAlign::Center);
}

Engine::LevelUpOpensView& AddLevelUpOpens(Engine::CollectView& view, const InterfaceBuilder& builder) {
    auto& opens = view.Owner().AddComponent<Engine::LevelUpOpensView>();
    // This takes the subtitle's place under the title, so a window with this line has no room for
    // a separate subtitle: both would land on the same spot.
    opens._text = &AddWindowSubtitle(view, "", builder);
    opens._officeOpens = builder.T("levelUpOfficeOpens");
    opens._locationOpens = builder.T("levelUpLocationOpens");
    return opens;
}

Engine::OfficeView& BuildOfficeWindow(SceneObject& canvas, const InterfaceBuilder& builder) {
    SceneObject* panel = nullptr;
    SceneObject& window = WindowNode(canvas, "Office Window", Engine::OfficeView::kShowEvent,
                                     builder.N("officeWindowHeight"), builder, panel);
    // The dim layer needs a Button of its own before it can send the back event. The collect
    // windows add none, so they are not closed this way.
    SceneObject& dim = *window.FindChild("Dim");
    AddBackOnClick(dim, dim.AddComponent<Platform::Button>());
    auto& view = window.AddComponent<Engine::OfficeView>();
    // The title's label is kept in the view, unlike a collect window's, so it can be changed after
    // building.
    WindowTitle(*panel, builder.T("officeTitle"), builder, &view._titleText);
    view._maxStock = &BuildOfficeRow(*panel, "officeMaxStock", "ui_office_max_stock", 0, builder);
    view._truckCapacity =
        &BuildOfficeRow(*panel, "officeTruckCapacity", "ui_office_truck_capacity", 1, builder);
    view._truckSpeed = &BuildOfficeRow(*panel, "officeTruckSpeed", "ui_office_truck_speed", 2, builder);
    // The rows end at 170 plus three row heights and two margins below the top. The window's
    // height must cover that plus this button's height and the 40 under it, or the button overlaps
    // the last row.
    SceneObject& close = InterfaceBuilder::Anchored(
        *panel, "Close Button", {0.5f, 0.0f}, {builder.N("closeButtonWidth"), builder.N("closeButtonHeight")},
        {0.0f, 40.0f});
    AddBackOnClick(close, builder.ButtonWith(close, kTabColor, builder.T("close"), builder.N("fontMedium")));
    window.SetActive(false);
    return view;
}

}  // namespace Velmora::App
