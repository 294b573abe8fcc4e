/*
 * Builds the two shop panels of the game screen and the tab bar that switches between them. Both
 * kinds of row get their looks from one helper, which pairs an animator state with a rule for the
 * objects shown and hidden in that state. Office rows are built at once into fixed slots of their
 * shop, while product rows come from a template that is run later, once per row. The tab bar has
 * to be built after both shops, since it takes the view from each panel and adds a close button on
 * top of the panel's content.
 */
#include "app/InterfaceShops.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "ui/AnimatorStateObjects.h"
#include "ui/InterfaceBuilder.h"
#include "ui/ItemShop.h"
#include "ui/ItemShopOffice.h"
#include "ui/ItemShopProduct.h"
#include "ui/OfficeShop.h"
#include "ui/ProductShop.h"
#include "ui/ShopPanel.h"
#include "ui/VerticalLayout.h"

namespace Velmora::App {

namespace {

using Engine::InterfaceBuilder;
using Engine::ItemShopState;
using Engine::InterfaceLook::kBarColor;
using Engine::InterfaceLook::kGoldInkColor;
using Engine::InterfaceLook::kInkColor;
using Engine::InterfaceLook::kLightColor;
using Engine::InterfaceLook::kPanelColor;
using Engine::InterfaceLook::kRowColor;
using Engine::InterfaceLook::kTabColor;
using Platform::Color;
using Platform::SceneObject;

// "beltSpeed" -> "belt_speed": the upgrades' pictures are named after their rows.
std::string SnakeCase(const std::string& name) {
    // Each capital gets its own underscore, so "offlineEarnings" gives "offline_earnings" but a
    // run such as "maxHP" would give "max_h_p". Only A to Z are changed, and a leading capital
    // would put an underscore first.
    std::string out;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z') {
            out += '_';
            out += static_cast<char>(c - 'A' + 'a');
        } else {
            out += c;
        }
    }
    return out;
}

// A shop row's looks: the row's background and group follow the state; a locked row cannot be
// pressed, a finished one shows its final effect instead of a price.
void AddShopRowStates(SceneObject& row, const InterfaceBuilder& builder, SceneObject& buyButton,
                      std::vector<Platform::Ref<SceneObject>> whenMaxLevel,
                      std::vector<Platform::Ref<SceneObject>> exceptMaxLevel,
                      std::vector<Platform::Ref<SceneObject>> whenLocked) {
    auto& group = row.AddComponent<Platform::CanvasGroup>();
    auto& animator = row.AddComponent<Platform::Animator>();
    animator.transitionSeconds = builder.Seconds("transitionMilliseconds");
    // The same prefixed names are used for the animator's states and for the rules below. A name
    // changed in one list only would leave that state without its rule.
    const std::string prefix = Engine::ItemShop::kStatePrefix;
    animator.states = {
        Platform::AnimatorState{.name = prefix + "Locked", .color = Color::Rgb(0xCFCFCF), .alpha = 0.55f},
        Platform::AnimatorState{.name = prefix + "Available", .color = kRowColor, .alpha = 1.0f},
        Platform::AnimatorState{
            .name = prefix + "NotEnoughFunds", .color = Color::Rgb(0xECECEC), .alpha = 0.7f},
        Platform::AnimatorState{.name = prefix + "MaxLevel", .color = Color::Rgb(0xFFF3C4), .alpha = 1.0f}};
    auto& objects = row.AddComponent<Engine::AnimatorStateObjects>();
    objects._animator = &animator;
    objects._group = &group;
    std::vector<Platform::Ref<SceneObject>> buy{Platform::Ref<SceneObject>(&buyButton)};
    // The first list is taken by value, so the copy grows and the caller's list stays as it was;
    // the lists below are reused in several rules.
    const auto joined = [](std::vector<Platform::Ref<SceneObject>> a,
                           const std::vector<Platform::Ref<SceneObject>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Platform::Ref<SceneObject>> usual = joined(buy, exceptMaxLevel);
    // In each rule every object handed in is either shown or hidden, so nothing is left over from
    // the state before. For an office row, Available shows the buy button and profit and hides the
    // maximum text and marker; MaxLevel does the reverse. A new object has to join one of the
    // lists to keep this true.
    objects._rules = {{prefix + "Locked", joined(usual, whenLocked), whenMaxLevel, false},
                      {prefix + "Available", usual, joined(whenMaxLevel, whenLocked), true},
                      {prefix + "NotEnoughFunds", usual, joined(whenMaxLevel, whenLocked), true},
                      {prefix + "MaxLevel", whenMaxLevel, joined(usual, whenLocked), false}};
    // Index 0 has to stay the Locked rule, because it is rewritten here by position. Office rows
    // pass an empty list and keep their price and profit in view while locked; product rows pass
    // their access level text and take this branch.
    if (!whenLocked.empty()) {
        // Rows that say when they open show only that while locked: no level, effect or price.
        objects._rules[0].shown = whenLocked;
        objects._rules[0].hidden = joined(joined(whenMaxLevel, buy), exceptMaxLevel);
    }
}

SceneObject& ShopRowNode(SceneObject& parent, const std::string& name, const InterfaceBuilder& builder) {
    // The row spans its parent less one margin on either side and hangs from the top edge; the
    // caller then moves it down to its place.
    SceneObject& row = InterfaceBuilder::Placed(parent, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                                {-2.0f * builder.N("margin"), builder.N("shopRowHeight")});
    InterfaceBuilder::Fill(row, kRowColor, builder.N("cornerRadius"));
    return row;
}

// The prefix is the root of the row's text keys and of its picture: "beltSpeed" gives
// "beltSpeedTitle", "beltSpeedProfit", "beltSpeedMaxLevel" and the sprite "ui_belt_speed". A new
// row therefore needs all of these in the interface data and the sprites.
void BuildOfficeShopRow(SceneObject& parent, Platform::Ref<Engine::ItemShopOffice>& item, const char* name,
                        const char* prefix, int index, const InterfaceBuilder& builder) {
    SceneObject& row = ShopRowNode(parent, name, builder);
    // Rows are placed by hand, as this panel has no layout component. With a margin of 20, a row
    // height of 120 and a spacing of 10, indexes 0 to 3 start 20, 150, 280 and 410 below the
    // panel's top.
    InterfaceBuilder::Rect(row).anchoredPosition = {
        0.0f, -(builder.N("margin") + index * (builder.N("shopRowHeight") + builder.N("shopRowSpacing")))};
    auto& shopItem = row.AddComponent<Engine::ItemShopOffice>();
    const std::string key = prefix;
    const float left = builder.RowIcon(row, "ui_" + SnakeCase(key));
    builder.Label(builder.RowText(row, "Title", true, left), builder.T((key + "Title").c_str()),
                  builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left, Platform::FontFace::Title);
    SceneObject& profit = builder.RowText(row, "Profit", false, left);
    shopItem._profitText = &builder.Label(profit, builder.T((key + "Profit").c_str()), builder.N("fontSmall"),
                                          kInkColor, Platform::TextAlign::Left);
    // Takes the same slot in the row as the profit text, so only one of the two may be active at a
    // time; the state rules see to that.
    SceneObject& maxLevel = builder.RowText(row, "Max Level", false, left);
    shopItem._profitMaxLevelText =
        &builder.Label(maxLevel, builder.T((key + "MaxLevel").c_str()), builder.N("fontSmall"), kGoldInkColor,
                       Platform::TextAlign::Left);
    SceneObject& buy =
        builder.BuyButton(row, builder.T("shopPrice"), shopItem._priceText, shopItem._upgradeButton);
    // Has the buy button's size and stands in for it once the upgrade is finished.
    SceneObject& marker = InterfaceBuilder::Anchored(
        row, "Max Marker", {1.0f, 0.5f}, {builder.N("buyButtonWidth"), builder.N("buyButtonHeight")},
        {-builder.N("margin") * 0.5f, 0.0f});
    builder.Label(marker, builder.T("shopMaxLevel"), builder.N("fontMedium"), kGoldInkColor,
                  Platform::TextAlign::Center, Platform::FontFace::Title);
    // The maximum text and marker start hidden, as the Locked rule has them, so the row looks
    // right before any state is applied.
    maxLevel.SetActive(false);
    marker.SetActive(false);
    AddShopRowStates(row, builder, buy, {&maxLevel, &marker}, {&profit}, {});
    // The animator is created inside AddShopRowStates, so it can only be fetched after that call.
    shopItem._animator = row.GetComponent<Platform::Animator>();
    shopItem._state = ItemShopState::Locked;
    // Fills the shop's own field for this upgrade through the reference, which is how OfficeShop
    // gets to know its rows.
    item = &shopItem;
}

void BuildProductRow(SceneObject& row, const InterfaceBuilder& builder) {
    // The template hands over a bare root, so the row adds its own rect here instead of going
    // through ShopRowNode. Its width is not reduced by margins, because the "Rows" parent is
    // already inset by one, and its vertical place is not set, because that parent carries the
    // layout.
    auto& rect = row.AddComponent<Platform::RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, builder.N("shopRowHeight")};
    InterfaceBuilder::Fill(row, kRowColor, builder.N("cornerRadius"));
    auto& item = row.AddComponent<Engine::ItemShopProduct>();
    const float margin = builder.N("margin");
    // The row's parcel kind sets the picture.
    Platform::Image* icon = nullptr;
    // The call writes the image pointer into the local variable, which is why the item's field is
    // set on the next line and not before.
    const float left = builder.RowIcon(row, "", &icon);
    item._iconImage = icon;
    item._nameText = &builder.Label(builder.RowText(row, "Name", true, left), builder.T("productName"),
                                    builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left,
                                    Platform::FontFace::Title);
    // The level on the icon's lower edge, outlined so it reads on any picture.
    const float iconSize = builder.N("productIconSize");
    // For an icon size of 100 the box is 100 by 40 and sits 32 below the row's middle line, across
    // the lower part of the picture.
    SceneObject& level = InterfaceBuilder::Anchored(row, "Level", {0.0f, 0.5f}, {iconSize, iconSize * 0.4f},
                                                    {margin * 0.5f, -iconSize * 0.32f});
    item._levelText = &builder.Label(level, builder.T("productLevel"), builder.N("fontSmall") * 0.8f,
                                     kLightColor, Platform::TextAlign::Center, Platform::FontFace::Title);
    item._levelText->outlineWidth = builder.N("floaterOutline") * 0.75f;
    item._levelText->outlineColor = Platform::Color::Rgb(0x1E2A38, 0.9f);
    SceneObject& profit = builder.RowText(row, "Profit", false, left);
    item._profitText = &builder.Label(profit, builder.T("productProfit"), builder.N("fontSmall"), kInkColor,
                                      Platform::TextAlign::Left);
    SceneObject& buy =
        builder.BuyButton(row, builder.T("productPrice"), item._priceText, item._upgradeButton);
    // Shares the buy button's place at the row's right end; no state shows both.
    SceneObject& access = InterfaceBuilder::Anchored(
        row, "Access Level", {1.0f, 0.5f}, {builder.N("buyButtonWidth"), builder.N("buyButtonHeight")},
        {-margin * 0.5f, 0.0f});
    item._accessLevelText = &builder.Label(access, builder.T("productAccessLevel"), builder.N("fontSmall"),
                                           kInkColor, Platform::TextAlign::Center);
    access.SetActive(false);
    // Passing the access level text as the locked list makes a locked row hide the buy button,
    // profit and level. The icon and the name are in none of the lists, so they stay in view in
    // every state.
    AddShopRowStates(row, builder, buy, {}, {&profit, &level}, {&access});
    item._animator = row.GetComponent<Platform::Animator>();
    item._state = ItemShopState::Locked;
}

// A tab's picture left of its label, in the label's colour.
void TabFace(SceneObject& tab, const std::string& sprite, Color color, const InterfaceBuilder& builder) {
    // The tab must already have a child named "Label", as it is found by name and used unchecked.
    // With an icon of 40 and a margin of 20 the label is inset by 60, so its text is centred in
    // the space beside the picture.
    const float icon = builder.N("tabIconSize");
    const float margin = builder.N("margin");
    InterfaceBuilder::Icon(
        InterfaceBuilder::Anchored(tab, "Icon", {0.0f, 0.5f}, {icon, icon}, {margin, 0.0f}), sprite)
        .color = color;
    InterfaceBuilder::Rect(*tab.FindChild("Label")).Stretch(icon + margin, 0.0f, 0.0f, 0.0f);
}

SceneObject& ShopPanelNode(SceneObject& parent, const std::string& name, const InterfaceBuilder& builder) {
    // The panel is anchored to the parent's bottom edge and raised by the tab height, so it stands
    // on the tab bar. The view added below is what BuildShopTabs later looks up on the shop's
    // node.
    SceneObject& panel =
        InterfaceBuilder::Placed(parent, name, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                 {0.0f, builder.N("shopPanelHeight")}, {0.0f, builder.N("tabHeight")});
    InterfaceBuilder::Fill(panel, kPanelColor, builder.N("cornerRadius"));
    builder.FadeStates(panel);
    panel.AddComponent<Platform::View>();
    return panel;
}

// A round close button on a shop's top edge, clear of its first row and drawn over its rows.
Platform::Button& PanelCloseButton(SceneObject& panel, const InterfaceBuilder& builder) {
    const float close = builder.N("panelCloseSize");
    const float margin = builder.N("margin");
    // The offsets are meant for the button's centre, so the pivot is moved to the middle right
    // after. With a size of 60 and a margin of 20 the centre lies 50 in from the right and 15
    // above the top edge. The button then reaches 15 down into the panel, short of the first row
    // at 20.
    SceneObject& node = InterfaceBuilder::Anchored(panel, "Close Button", {1.0f, 1.0f}, {close, close},
                                                   {-(margin + close * 0.5f), close * 0.25f});
    node.GetComponent<Platform::RectTransform>()->pivot = {0.5f, 0.5f};
    InterfaceBuilder::Fill(node, kBarColor, close * 0.5f);
    InterfaceBuilder::Icon(InterfaceBuilder::Stretched(node, "Cross", close * 0.3f),
                           Engine::InterfaceLook::kCloseSprite);
    return node.AddComponent<Platform::Button>();
}

}  // namespace

Engine::OfficeShop& BuildOfficeShop(SceneObject& parent, const InterfaceBuilder& builder) {
    SceneObject& panel = ShopPanelNode(parent, "Office Shop", builder);
    auto& shop = panel.AddComponent<Engine::OfficeShop>();
    // The number is the row's place from the top; each call fills a different field of the shop.
    BuildOfficeShopRow(panel, shop._beltSpeedItem, "Belt Speed", "beltSpeed", 0, builder);
    BuildOfficeShopRow(panel, shop._upgradeCostItem, "Upgrade Cost", "upgradeCost", 1, builder);
    BuildOfficeShopRow(panel, shop._goldenPackageItem, "Golden Package", "goldenPackage", 2, builder);
    BuildOfficeShopRow(panel, shop._offlineEarningsItem, "Offline Earnings", "offlineEarnings", 3, builder);
    panel.SetActive(false);
    return shop;
}

Engine::ProductShop& BuildProductShop(SceneObject& parent, const InterfaceBuilder& builder) {
    SceneObject& panel = ShopPanelNode(parent, "Product Shop", builder);
    auto& shop = panel.AddComponent<Engine::ProductShop>();
    SceneObject& rows = InterfaceBuilder::Stretched(panel, "Rows", builder.N("margin"));
    auto& layout = rows.AddComponent<Engine::VerticalLayout>();
    layout._spacing = builder.N("shopRowSpacing");
    // The shop gets the parent for its rows and the template to make them from; no product row
    // exists yet at this point.
    shop._content = &rows;
    // The lambda keeps the interface data and not the builder, because the template runs after
    // this function has returned, when the caller's builder may be gone. Each run makes a new
    // builder over the same data.
    shop._itemShopProductTemplate = std::make_shared<Platform::Template>(
        "Interface Product Row",
        [data = builder.Data()](SceneObject& root) { BuildProductRow(root, InterfaceBuilder(data)); });
    panel.SetActive(false);
    return shop;
}

void BuildShopTabs(SceneObject& parent, Engine::OfficeShop& officeShop, Engine::ProductShop& productShop,
                   const InterfaceBuilder& builder) {
    SceneObject& bar = InterfaceBuilder::Placed(parent, "Shop Tabs", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                                {0.0f, builder.N("tabHeight")});
    InterfaceBuilder::Fill(bar, kBarColor);
    // Above a home bar the tabs' colour reaches the screen's bottom edge.
    InterfaceBuilder::Fill(InterfaceBuilder::Placed(bar, "Below", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f},
                                                    {0.0f, builder.N("tabHeight") * 2.0f}),
                           kBarColor, 0.0f, false);
    auto& panel = bar.AddComponent<Engine::ShopPanel>();
    const float margin = builder.N("margin");
    // The order here sets the tabs from left to right and must match the sprites below, which are
    // paired with it by index.
    const std::pair<const char*, Platform::View*> tabs[] = {
        {"tabOfficeShop", officeShop.GetComponent<Platform::View>()},
        {"tabProductShop", productShop.GetComponent<Platform::View>()}};
    const char* sprites[] = {"ui_tab_upgrades", "ui_tab_offices"};
    for (int index = 0; index < 2; ++index) {
        // Index 0 covers the left half of the bar and index 1 the right. Taking one margin off the
        // size leaves half a margin on each side, so the two tabs stand a full margin apart.
        SceneObject& tab =
            InterfaceBuilder::Placed(bar, tabs[index].first, {0.5f * index, 0.0f}, {0.5f * (index + 1), 1.0f},
                                     {0.5f, 0.5f}, {-margin, -margin});
        auto& button =
            builder.ButtonWith(tab, kTabColor, builder.T(tabs[index].first), builder.N("fontMedium"));
        TabFace(tab, sprites[index], kLightColor, builder);
        // Selected, the tab takes the panel's colour and reaches up into it.
        SceneObject& selected = InterfaceBuilder::Placed(tab, "Selected", {0.0f, 0.0f}, {1.0f, 1.0f},
                                                         {0.5f, 0.0f}, {0.0f, margin});
        InterfaceBuilder::Fill(selected, kPanelColor, builder.N("cornerRadius"));
        builder.Label(InterfaceBuilder::Stretched(selected, "Label"), builder.T(tabs[index].first),
                      builder.N("fontMedium"), kTabColor, Platform::TextAlign::Center,
                      Platform::FontFace::Title);
        TabFace(selected, sprites[index], kTabColor, builder);
        selected.SetActive(false);
        // One record ties together the tab's button, the view it opens, its selected face and the
        // close button. The close button is created here, after the shop's rows, and so comes
        // later among the panel's children and is drawn over them.
        panel._tabs.push_back({&button, tabs[index].second, &selected,
                              &PanelCloseButton(tabs[index].second->Owner(), builder)});
    }
}

}  // namespace Velmora::App
