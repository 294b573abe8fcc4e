#include "app/InterfaceTemplate.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string_view>

#include "catalogs/ContentError.h"
#include "catalogs/JsonReader.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"
#include "ui/AnimatorStateObjects.h"
#include "ui/CoinView.h"
#include "ui/CoinsView.h"
#include "ui/CollectView.h"
#include "ui/EarnedCoinsView.h"
#include "ui/GameView.h"
#include "ui/InterfaceControllerTollbrook.h"
#include "ui/InterfaceInstallerTollbrook.h"
#include "ui/ItemInOfficeView.h"
#include "ui/ItemShopOffice.h"
#include "ui/ItemShopProduct.h"
#include "ui/LevelView.h"
#include "ui/OfficeShop.h"
#include "ui/OfficeView.h"
#include "ui/OneShotAnimation.h"
#include "ui/ProductShop.h"
#include "ui/SendUiEventOnClick.h"
#include "ui/ShopPanel.h"
#include "ui/TopBarView.h"
#include "ui/VerticalLayout.h"

namespace Velmora::App {

namespace {

using Platform::Color;
using Platform::SceneObject;
using Velmora::Engine::ItemShopState;

constexpr std::string_view kTextKeys[] = {"coins",
                                          "level",
                                          "levelUp",
                                          "changeLocation",
                                          "tabOfficeShop",
                                          "tabProductShop",
                                          "beltSpeedTitle",
                                          "beltSpeedProfit",
                                          "beltSpeedMaxLevel",
                                          "upgradeCostTitle",
                                          "upgradeCostProfit",
                                          "upgradeCostMaxLevel",
                                          "goldenPackageTitle",
                                          "goldenPackageProfit",
                                          "goldenPackageMaxLevel",
                                          "offlineEarningsTitle",
                                          "offlineEarningsProfit",
                                          "offlineEarningsMaxLevel",
                                          "shopPrice",
                                          "shopMaxLevel",
                                          "productLevel",
                                          "productAccessLevel",
                                          "productProfit",
                                          "productPrice",
                                          "officeTitle",
                                          "officeMaxStockTitle",
                                          "officeMaxStockProfit",
                                          "officeTruckCapacityTitle",
                                          "officeTruckCapacityProfit",
                                          "officeTruckSpeedTitle",
                                          "officeTruckSpeedProfit",
                                          "officePrice",
                                          "close",
                                          "offlineEarningsWindowTitle",
                                          "goldenPackageWindowTitle",
                                          "levelUpWindowTitle",
                                          "collectCoins",
                                          "collect",
                                          "earnedCoins"};

constexpr std::string_view kLayoutKeys[] = {"margin",
                                            "cornerRadius",
                                            "fontSmall",
                                            "fontMedium",
                                            "fontLarge",
                                            "topBarHeight",
                                            "coinsWidth",
                                            "coinsHeight",
                                            "coinIconSize",
                                            "levelWidth",
                                            "levelHeight",
                                            "progressHeight",
                                            "changeLocationWidth",
                                            "changeLocationHeight",
                                            "tabHeight",
                                            "shopPanelHeight",
                                            "shopRowHeight",
                                            "shopRowSpacing",
                                            "buyButtonWidth",
                                            "buyButtonHeight",
                                            "productIconSize",
                                            "windowWidth",
                                            "windowHeight",
                                            "officeWindowHeight",
                                            "officeRowHeight",
                                            "collectButtonWidth",
                                            "collectButtonHeight",
                                            "closeButtonWidth",
                                            "closeButtonHeight",
                                            "earnedCoinsWidth",
                                            "earnedCoinsHeight",
                                            "earnedCoinsMilliseconds",
                                            "earnedCoinsSpeed",
                                            "coinSize",
                                            "coinSpeed",
                                            "transitionMilliseconds"};

constexpr std::string_view kCanvasKeys[] = {"referenceWidth", "referenceHeight", "matchWidthOrHeightPercent"};

// The look of the game screen.
constexpr Color kBarColor = Color::Rgb(0x1E2A38, 0.88f);
constexpr Color kPillColor = Color::Rgb(0x0F1720, 0.75f);
constexpr Color kPanelColor = Color::Rgb(0xF4EFE6);
constexpr Color kRowColor = Color::Rgb(0xFFFFFF);
constexpr Color kInkColor = Color::Rgb(0x2B2B2B);
constexpr Color kLightColor = Color::Rgb(0xFFFFFF);
constexpr Color kGoldColor = Color::Rgb(0xF5B700);
constexpr Color kGoldInkColor = Color::Rgb(0xB07800);
constexpr Color kBuyColor = Color::Rgb(0x43A047);
constexpr Color kGreyColor = Color::Rgb(0x9E9E9E);
constexpr Color kTabColor = Color::Rgb(0x2F6FB5);
constexpr Color kDimColor = Color::Rgb(0x000000, 0.55f);

bool Knows(std::span<const std::string_view> keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Checks one object of the file: its keys against `keys`, each value with `read`.
template <class Read>
void ReadSection(const nlohmann::json& root, std::string_view name, std::span<const std::string_view> keys,
                 ContentProblemSink& sink, Read read) {
    const std::string path = JsonPath("", name);
    const auto member = root.find(std::string(name));
    if (member == root.end()) {
        sink.Add(path, "missing; expected an object");
        return;
    }
    if (!member->is_object()) {
        sink.Add(path, "expected an object, found " + DescribeJson(*member));
        return;
    }
    for (const std::string_view key : keys) {
        const auto value = member->find(std::string(key));
        if (value == member->end()) {
            sink.Add(JsonPath(path, key), "missing");
        } else {
            read(std::string(key), *value, JsonPath(path, key));
        }
    }
    for (const auto& [key, value] : member->items()) {
        if (!Knows(keys, key)) {
            sink.Add(JsonPath(path, key), "unknown key");
        }
    }
}

// Authoring helpers: every element is a named node with a rectangle in its parent's.
class Builder {
public:
    explicit Builder(std::shared_ptr<const InterfaceData> data) : _data(std::move(data)) {}

    float N(const char* key) const { return _data->Number(key); }
    const std::string& T(const char* key) const { return _data->Text(key); }
    const std::shared_ptr<const InterfaceData>& Data() const { return _data; }

    static SceneObject& Node(SceneObject& parent, const std::string& name) {
        SceneObject& node = parent.GetWorld().CreateObject(name, &parent);
        node.AddComponent<Platform::RectTransform>();
        return node;
    }
    static Platform::RectTransform& Rect(SceneObject& node) {
        return *node.GetComponent<Platform::RectTransform>();
    }
    static SceneObject& Stretched(SceneObject& parent, const std::string& name, float inset = 0.0f) {
        SceneObject& node = Node(parent, name);
        Rect(node).Stretch(inset, inset, inset, inset);
        return node;
    }
    static SceneObject& Placed(SceneObject& parent, const std::string& name, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 size,
                               glm::vec2 position = {}) {
        SceneObject& node = Node(parent, name);
        Platform::RectTransform& rect = Rect(node);
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.sizeDelta = size;
        rect.anchoredPosition = position;
        return node;
    }
    static SceneObject& Anchored(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                 glm::vec2 size, glm::vec2 position = {}) {
        SceneObject& node = Node(parent, name);
        Rect(node).Anchor(anchor, size, position);
        return node;
    }
    static Platform::Image& Fill(SceneObject& node, Color color, float radius = 0.0f, bool raycast = true) {
        auto& image = node.AddComponent<Platform::Image>();
        image.color = color;
        image.cornerRadius = radius;
        image.raycastTarget = raycast;
        return image;
    }
    Platform::Text& Label(SceneObject& node, const std::string& text, float size, Color color,
                          Platform::TextAlign align = Platform::TextAlign::Center,
                          Platform::FontFace face = Platform::FontFace::Body) const {
        auto& label = node.AddComponent<Platform::Text>();
        label.text = text;
        label.fontSize = size;
        label.color = color;
        label.alignment = align;
        label.face = face;
        return label;
    }
    // A coloured button with a label across it.
    Platform::Button& ButtonWith(SceneObject& node, Color color, const std::string& text,
                                 float fontSize) const {
        Fill(node, color, N("cornerRadius"));
        auto& button = node.AddComponent<Platform::Button>();
        Label(Stretched(node, "Label"), text, fontSize, kLightColor, Platform::TextAlign::Center,
              Platform::FontFace::Title);
        return button;
    }
    float Seconds(const char* key) const { return N(key) / 1000.0f; }
    // Fades a window or panel in and out (View's "Show" and "Hide").
    void FadeStates(SceneObject& node) const {
        node.AddComponent<Platform::CanvasGroup>();
        auto& animator = node.AddComponent<Platform::Animator>();
        animator.transitionSeconds = Seconds("transitionMilliseconds");
        animator.states = {Platform::AnimatorState{.name = "Show", .alpha = 1.0f},
                           Platform::AnimatorState{.name = "Hide", .alpha = 0.0f}};
    }

private:
    std::shared_ptr<const InterfaceData> _data;
};

// A shop row's looks: the row's background and group follow the state; a locked row cannot be
// pressed, a finished one shows its final effect instead of a price.
void AddShopRowStates(SceneObject& row, const Builder& builder, SceneObject& buyButton,
                      std::vector<Platform::Ref<SceneObject>> whenMaxLevel,
                      std::vector<Platform::Ref<SceneObject>> exceptMaxLevel,
                      std::vector<Platform::Ref<SceneObject>> whenLocked) {
    auto& group = row.AddComponent<Platform::CanvasGroup>();
    auto& animator = row.AddComponent<Platform::Animator>();
    animator.transitionSeconds = builder.Seconds("transitionMilliseconds");
    const std::string prefix = Engine::ItemShop::kStatePrefix;
    animator.states = {
        Platform::AnimatorState{.name = prefix + "Locked", .color = Color::Rgb(0xCFCFCF), .alpha = 0.55f},
        Platform::AnimatorState{.name = prefix + "Available", .color = kRowColor, .alpha = 1.0f},
        Platform::AnimatorState{
            .name = prefix + "NotEnoughFunds", .color = Color::Rgb(0xECECEC), .alpha = 0.7f},
        Platform::AnimatorState{.name = prefix + "MaxLevel", .color = Color::Rgb(0xFFF3C4), .alpha = 1.0f}};
    auto& objects = row.AddComponent<Engine::AnimatorStateObjects>();
    objects.animator = &animator;
    objects.group = &group;
    std::vector<Platform::Ref<SceneObject>> buy{Platform::Ref<SceneObject>(&buyButton)};
    const auto joined = [](std::vector<Platform::Ref<SceneObject>> a,
                           const std::vector<Platform::Ref<SceneObject>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Platform::Ref<SceneObject>> usual = joined(buy, exceptMaxLevel);
    objects.rules = {{prefix + "Locked", joined(usual, whenLocked), whenMaxLevel, false},
                     {prefix + "Available", usual, joined(whenMaxLevel, whenLocked), true},
                     {prefix + "NotEnoughFunds", usual, joined(whenMaxLevel, whenLocked), true},
                     {prefix + "MaxLevel", whenMaxLevel, joined(usual, whenLocked), false}};
    if (!whenLocked.empty()) {
        // Rows that say when they open show that instead of a price while locked.
        objects.rules[0].shown = joined(exceptMaxLevel, whenLocked);
        objects.rules[0].hidden = joined(whenMaxLevel, buy);
    }
}

SceneObject& ShopRowNode(SceneObject& parent, const std::string& name, const Builder& builder) {
    SceneObject& row = Builder::Placed(parent, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                       {-2.0f * builder.N("margin"), builder.N("shopRowHeight")});
    Builder::Fill(row, kRowColor, builder.N("cornerRadius"));
    return row;
}

SceneObject& BuyButton(SceneObject& row, const Builder& builder, const std::string& priceText,
                       Platform::Ref<Platform::Text>& price, Platform::Ref<Platform::Button>& button) {
    SceneObject& node = Builder::Anchored(row, "Buy Button", {1.0f, 0.5f},
                                          {builder.N("buyButtonWidth"), builder.N("buyButtonHeight")},
                                          {-builder.N("margin") * 0.5f, 0.0f});
    button = &builder.ButtonWith(node, kBuyColor, priceText, builder.N("fontMedium"));
    price = node.FindChild("Label")->GetComponent<Platform::Text>();
    return node;
}

// The text area of a row, left of its button: its upper or lower half.
SceneObject& RowText(SceneObject& row, const std::string& name, bool upper, float left,
                     const Builder& builder) {
    const float right = builder.N("buyButtonWidth") + builder.N("margin");
    return Builder::Placed(row, name, {0.0f, upper ? 0.5f : 0.0f}, {1.0f, upper ? 1.0f : 0.5f}, {0.0f, 0.5f},
                           {-(left + right), 0.0f}, {left, 0.0f});
}

void BuildOfficeShopRow(SceneObject& parent, Platform::Ref<Engine::ItemShopOffice>& item, const char* name,
                        const char* prefix, int index, const Builder& builder) {
    SceneObject& row = ShopRowNode(parent, name, builder);
    Builder::Rect(row).anchoredPosition = {
        0.0f, -(builder.N("margin") + index * (builder.N("shopRowHeight") + builder.N("shopRowSpacing")))};
    auto& shopItem = row.AddComponent<Engine::ItemShopOffice>();
    const float left = builder.N("margin");
    const std::string key = prefix;
    builder.Label(RowText(row, "Title", true, left, builder), builder.T((key + "Title").c_str()),
                  builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left, Platform::FontFace::Title);
    SceneObject& profit = RowText(row, "Profit", false, left, builder);
    shopItem._profitText = &builder.Label(profit, builder.T((key + "Profit").c_str()), builder.N("fontSmall"),
                                          kInkColor, Platform::TextAlign::Left);
    SceneObject& maxLevel = RowText(row, "Max Level", false, left, builder);
    shopItem._profitMaxLevelText =
        &builder.Label(maxLevel, builder.T((key + "MaxLevel").c_str()), builder.N("fontSmall"), kGoldInkColor,
                       Platform::TextAlign::Left);
    SceneObject& buy =
        BuyButton(row, builder, builder.T("shopPrice"), shopItem._priceText, shopItem._upgradeButton);
    SceneObject& marker = Builder::Anchored(row, "Max Marker", {1.0f, 0.5f},
                                            {builder.N("buyButtonWidth"), builder.N("buyButtonHeight")},
                                            {-builder.N("margin") * 0.5f, 0.0f});
    builder.Label(marker, builder.T("shopMaxLevel"), builder.N("fontMedium"), kGoldInkColor,
                  Platform::TextAlign::Center, Platform::FontFace::Title);
    maxLevel.SetActive(false);
    marker.SetActive(false);
    AddShopRowStates(row, builder, buy, {&maxLevel, &marker}, {&profit}, {});
    shopItem._animator = row.GetComponent<Platform::Animator>();
    shopItem._state = ItemShopState::Locked;
    item = &shopItem;
}

void BuildProductRow(SceneObject& row, const Builder& builder) {
    auto& rect = row.AddComponent<Platform::RectTransform>();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, builder.N("shopRowHeight")};
    Builder::Fill(row, kRowColor, builder.N("cornerRadius"));
    auto& item = row.AddComponent<Engine::ItemShopProduct>();
    const float icon = builder.N("productIconSize");
    const float margin = builder.N("margin");
    SceneObject& iconNode = Builder::Anchored(row, "Icon", {0.0f, 0.5f}, {icon, icon}, {margin * 0.5f, 0.0f});
    item._iconImage = &Builder::Fill(iconNode, kGoldColor, builder.N("cornerRadius"), false);
    const float left = icon + margin;
    item._levelText = &builder.Label(RowText(row, "Level", true, left, builder), builder.T("productLevel"),
                                     builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left,
                                     Platform::FontFace::Title);
    SceneObject& profit = RowText(row, "Profit", false, left, builder);
    item._profitText = &builder.Label(profit, builder.T("productProfit"), builder.N("fontSmall"), kInkColor,
                                      Platform::TextAlign::Left);
    SceneObject& buy =
        BuyButton(row, builder, builder.T("productPrice"), item._priceText, item._upgradeButton);
    SceneObject& access = Builder::Anchored(row, "Access Level", {1.0f, 0.5f},
                                            {builder.N("buyButtonWidth"), builder.N("buyButtonHeight")},
                                            {-margin * 0.5f, 0.0f});
    item._accessLevelText = &builder.Label(access, builder.T("productAccessLevel"), builder.N("fontSmall"),
                                           kInkColor, Platform::TextAlign::Center);
    access.SetActive(false);
    AddShopRowStates(row, builder, buy, {}, {&profit}, {&access});
    item._animator = row.GetComponent<Platform::Animator>();
    item._state = ItemShopState::Locked;
}

SceneObject& ShopPanelNode(SceneObject& parent, const std::string& name, const Builder& builder) {
    SceneObject& panel =
        Builder::Placed(parent, name, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                        {0.0f, builder.N("shopPanelHeight")}, {0.0f, builder.N("tabHeight")});
    Builder::Fill(panel, kPanelColor, builder.N("cornerRadius"));
    builder.FadeStates(panel);
    auto& view = panel.AddComponent<Platform::View>();
    // The shops stay open under the windows: a window's back event closes only the window.
    view.closeOnBack = false;
    return panel;
}

Engine::OfficeShop& BuildOfficeShop(SceneObject& parent, const Builder& builder) {
    SceneObject& panel = ShopPanelNode(parent, "Office Shop", builder);
    auto& shop = panel.AddComponent<Engine::OfficeShop>();
    BuildOfficeShopRow(panel, shop._beltSpeedItem, "Belt Speed", "beltSpeed", 0, builder);
    BuildOfficeShopRow(panel, shop._upgradeCostItem, "Upgrade Cost", "upgradeCost", 1, builder);
    BuildOfficeShopRow(panel, shop._goldenPackageItem, "Golden Package", "goldenPackage", 2, builder);
    BuildOfficeShopRow(panel, shop._offlineEarningsItem, "Offline Earnings", "offlineEarnings", 3, builder);
    panel.SetActive(false);
    return shop;
}

Engine::ProductShop& BuildProductShop(SceneObject& parent, const Builder& builder) {
    SceneObject& panel = ShopPanelNode(parent, "Product Shop", builder);
    auto& shop = panel.AddComponent<Engine::ProductShop>();
    SceneObject& rows = Builder::Stretched(panel, "Rows", builder.N("margin"));
    auto& layout = rows.AddComponent<Engine::VerticalLayout>();
    layout.spacing = builder.N("shopRowSpacing");
    shop._content = &rows;
    shop._itemShopProductTemplate = std::make_shared<Platform::Template>(
        "Interface Product Row",
        [data = builder.Data()](SceneObject& root) { BuildProductRow(root, Builder(data)); });
    panel.SetActive(false);
    return shop;
}

void BuildShopTabs(SceneObject& parent, Engine::OfficeShop& officeShop, Engine::ProductShop& productShop,
                   const Builder& builder) {
    SceneObject& bar = Builder::Placed(parent, "Shop Tabs", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                       {0.0f, builder.N("tabHeight")});
    Builder::Fill(bar, kBarColor);
    auto& panel = bar.AddComponent<Engine::ShopPanel>();
    const float margin = builder.N("margin");
    const std::pair<const char*, Platform::View*> tabs[] = {
        {"tabOfficeShop", officeShop.GetComponent<Platform::View>()},
        {"tabProductShop", productShop.GetComponent<Platform::View>()}};
    for (int index = 0; index < 2; ++index) {
        SceneObject& tab = Builder::Placed(bar, tabs[index].first, {0.5f * index, 0.0f},
                                           {0.5f * (index + 1), 1.0f}, {0.5f, 0.5f}, {-margin, -margin});
        auto& button =
            builder.ButtonWith(tab, kTabColor, builder.T(tabs[index].first), builder.N("fontMedium"));
        panel.tabs.push_back({&button, tabs[index].second});
    }
}

Engine::CoinsView& BuildCoins(SceneObject& bar, const Builder& builder) {
    const float height = builder.N("coinsHeight");
    SceneObject& coins = Builder::Anchored(bar, "Coins", {0.0f, 0.5f}, {builder.N("coinsWidth"), height},
                                           {builder.N("margin"), 0.0f});
    Builder::Fill(coins, kPillColor, height * 0.5f);
    auto& view = coins.AddComponent<Engine::CoinsView>();
    const float icon = builder.N("coinIconSize");
    SceneObject& iconNode =
        Builder::Anchored(coins, "Coin Icon", {0.0f, 0.5f}, {icon, icon}, {(height - icon) * 0.5f, 0.0f});
    Builder::Fill(iconNode, kGoldColor, icon * 0.5f, false);
    view._iconRt = &Builder::Rect(iconNode);
    SceneObject& text = Builder::Placed(coins, "Coins Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f},
                                        {-(icon + height * 0.5f), 0.0f}, {icon + height * 0.4f, 0.0f});
    view._coinsText = &builder.Label(text, builder.T("coins"), builder.N("fontMedium"), kLightColor,
                                     Platform::TextAlign::Left, Platform::FontFace::Title);
    view._addedCoinEffectTemplate =
        std::make_shared<Platform::Template>("Interface Coin Burst", [icon](SceneObject& root) {
            root.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.5f}, {icon, icon});
            Builder::Fill(root, kGoldColor, icon * 0.5f, false);
            auto& animator = root.AddComponent<Platform::Animator>();
            animator.states = {Platform::AnimatorState{
                .name = "Play", .scale = glm::vec3(1.8f, 1.8f, 1.0f), .alpha = 0.0f, .seconds = 0.35f}};
            root.AddComponent<Engine::OneShotAnimation>().animator = &animator;
        });
    return view;
}

Engine::LevelView& BuildLevel(SceneObject& bar, const Builder& builder) {
    const glm::vec2 size{builder.N("levelWidth"), builder.N("levelHeight")};
    SceneObject& level = Builder::Anchored(bar, "Level", {1.0f, 0.5f}, size, {-builder.N("margin"), 0.0f});
    auto& view = level.AddComponent<Engine::LevelView>();
    SceneObject& content = Builder::Stretched(level, "Level Content");
    Builder::Fill(content, kPillColor, builder.N("cornerRadius"));
    view._contentWithoutButton = &content;
    SceneObject& text =
        Builder::Placed(content, "Level Text", {0.0f, 0.4f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
    view._levelText = &builder.Label(text, builder.T("level"), builder.N("fontSmall"), kLightColor,
                                     Platform::TextAlign::Center, Platform::FontFace::Title);
    const float bar_height = builder.N("progressHeight");
    SceneObject& back = Builder::Placed(content, "Progress", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                        {-2.0f * builder.N("margin"), bar_height}, {0.0f, bar_height * 0.6f});
    Builder::Fill(back, Color::Rgb(0x000000, 0.5f), bar_height * 0.5f);
    auto& fill = Builder::Fill(Builder::Stretched(back, "Fill"), kGoldColor, bar_height * 0.5f, false);
    fill.fillMethod = Platform::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    view._levelProgressImage = &fill;
    SceneObject& button = Builder::Stretched(level, "Level Up Button");
    view._levelUpUIButton =
        &builder.ButtonWith(button, kBuyColor, builder.T("levelUp"), builder.N("fontMedium"));
    button.SetActive(false);
    return view;
}

Engine::TopBarView& BuildTopBar(SceneObject& gameView, const Builder& builder) {
    SceneObject& bar = Builder::Placed(gameView, "Top Bar", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                       {0.0f, builder.N("topBarHeight")});
    Builder::Fill(bar, kBarColor);
    auto& view = bar.AddComponent<Engine::TopBarView>();
    view._coinsView = &BuildCoins(bar, builder);
    view._levelView = &BuildLevel(bar, builder);
    return view;
}

void BuildEarnedCoins(SceneObject& root, const Builder& builder) {
    const glm::vec2 size{builder.N("earnedCoinsWidth"), builder.N("earnedCoinsHeight")};
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.Anchor({0.5f, 0.5f}, size);
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    Builder::Fill(root, kPillColor, size.y * 0.5f, false);
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    group.blocksRaycasts = false;
    auto& view = root.AddComponent<Engine::EarnedCoinsView>();
    view._rt = &rect;
    view._canvasGroup = &group;
    view._duration = builder.Seconds("earnedCoinsMilliseconds");
    view._speed = builder.N("earnedCoinsSpeed");
    const float coin = builder.N("coinSize");
    SceneObject& text = Builder::Placed(root, "Coins Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f},
                                        {-(coin + 24.0f), 0.0f}, {coin + 24.0f, 0.0f});
    view._coinsText = &builder.Label(text, builder.T("earnedCoins"), builder.N("fontMedium"), kGoldColor,
                                     Platform::TextAlign::Center, Platform::FontFace::Title);
    SceneObject& coinNode = Builder::Anchored(root, "Coin", {0.0f, 0.5f}, {coin, coin}, {12.0f, 0.0f});
    Builder::Fill(coinNode, kGoldColor, coin * 0.5f, false);
    auto& coinView = coinNode.AddComponent<Engine::CoinView>();
    coinView._moveSpeed = builder.N("coinSpeed");
    coinView._iconRt = &Builder::Rect(coinNode);
    view._coinView = &coinView;
}

Engine::GameView& BuildGameView(SceneObject& canvas, const Builder& builder) {
    SceneObject& node = Builder::Stretched(canvas, "Game View");
    auto& view = node.AddComponent<Engine::GameView>();
    view._topBarView = &BuildTopBar(node, builder);
    SceneObject& change =
        Builder::Anchored(node, "Change Location Button", {0.0f, 1.0f},
                          {builder.N("changeLocationWidth"), builder.N("changeLocationHeight")},
                          {builder.N("margin"), -(builder.N("topBarHeight") + builder.N("margin"))});
    view._openChangeLocationViewUIButton =
        &builder.ButtonWith(change, kTabColor, builder.T("changeLocation"), builder.N("fontMedium"));
    Engine::OfficeShop& officeShop = BuildOfficeShop(node, builder);
    Engine::ProductShop& productShop = BuildProductShop(node, builder);
    BuildShopTabs(node, officeShop, productShop, builder);
    view._officeShop = &officeShop;
    view._productShop = &productShop;
    view._earnedCoinsViewTemplate = std::make_shared<Platform::Template>(
        "Interface Earned Coins",
        [data = builder.Data()](SceneObject& root) { BuildEarnedCoins(root, Builder(data)); });
    return view;
}

// A modal window: a dim layer over everything, a panel in the middle, shown by `showEvent`.
SceneObject& WindowNode(SceneObject& canvas, const std::string& name, const std::string& showEvent,
                        float height, const Builder& builder, SceneObject*& panel) {
    SceneObject& window = Builder::Stretched(canvas, name);
    builder.FadeStates(window);
    window.AddComponent<Platform::View>().showEvents = {showEvent};
    Builder::Fill(Builder::Stretched(window, "Dim"), kDimColor);
    panel = &Builder::Anchored(window, "Panel", {0.5f, 0.5f}, {builder.N("windowWidth"), height});
    Builder::Fill(*panel, kPanelColor, builder.N("cornerRadius"));
    return window;
}

void WindowTitle(SceneObject& panel, const std::string& text, const Builder& builder,
                 Platform::Ref<Platform::Text>* label = nullptr) {
    SceneObject& title = Builder::Placed(panel, "Title", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                         {-2.0f * builder.N("margin"), 120.0f}, {0.0f, -30.0f});
    auto& made = builder.Label(title, text, builder.N("fontLarge"), kInkColor, Platform::TextAlign::Center,
                               Platform::FontFace::Title);
    if (label != nullptr) {
        *label = &made;
    }
}

Engine::CollectView& BuildCollectWindow(SceneObject& canvas, const std::string& name,
                                        const std::string& showEvent, const char* titleKey,
                                        const Builder& builder) {
    SceneObject* panel = nullptr;
    SceneObject& window = WindowNode(canvas, name, showEvent, builder.N("windowHeight"), builder, panel);
    auto& view = window.AddComponent<Engine::CollectView>();
    WindowTitle(*panel, builder.T(titleKey), builder);
    Builder::Fill(Builder::Anchored(*panel, "Coin Icon", {0.5f, 0.5f}, {140.0f, 140.0f}, {0.0f, 80.0f}),
                  kGoldColor, 70.0f, false);
    SceneObject& coins = Builder::Placed(*panel, "Coins Text", {0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f},
                                         {-2.0f * builder.N("margin"), 110.0f}, {0.0f, -70.0f});
    view._coinsText = &builder.Label(coins, builder.T("collectCoins"), builder.N("fontLarge"), kGoldInkColor,
                                     Platform::TextAlign::Center, Platform::FontFace::Title);
    SceneObject& collect =
        Builder::Anchored(*panel, "Collect Button", {0.5f, 0.0f},
                          {builder.N("collectButtonWidth"), builder.N("collectButtonHeight")}, {0.0f, 50.0f});
    view._collectUIButton =
        &builder.ButtonWith(collect, kBuyColor, builder.T("collect"), builder.N("fontLarge"));
    window.SetActive(false);
    return view;
}

void AddBackOnClick(SceneObject& node, Platform::Button& button) {
    auto& sender = node.AddComponent<Engine::SendUiEventOnClick>();
    sender.button = &button;
    sender.eventName = Platform::UiSystem::kBackEvent;
}

Engine::ItemInOfficeView& BuildOfficeRow(SceneObject& panel, const char* prefix, int index,
                                         const Builder& builder) {
    const float margin = builder.N("margin");
    const float height = builder.N("officeRowHeight");
    SceneObject& row =
        Builder::Placed(panel, prefix, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {-2.0f * margin, height},
                        {0.0f, -(170.0f + index * (height + margin))});
    Builder::Fill(row, kRowColor, builder.N("cornerRadius"));
    auto& item = row.AddComponent<Engine::ItemInOfficeView>();
    const std::string key = prefix;
    builder.Label(RowText(row, "Title", true, margin, builder), builder.T((key + "Title").c_str()),
                  builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left, Platform::FontFace::Title);
    item._profitText =
        &builder.Label(RowText(row, "Profit", false, margin, builder), builder.T((key + "Profit").c_str()),
                       builder.N("fontSmall"), kInkColor, Platform::TextAlign::Left);
    SceneObject& buy = BuyButton(row, builder, builder.T("officePrice"), item._priceText, item._uiButton);
    auto& animator = buy.AddComponent<Platform::Animator>();
    animator.transitionSeconds = builder.Seconds("transitionMilliseconds");
    animator.states = {Platform::AnimatorState{.name = "Locked", .color = kGreyColor},
                       Platform::AnimatorState{.name = "Available", .color = kBuyColor}};
    item._animator = &animator;
    return item;
}

Engine::OfficeView& BuildOfficeWindow(SceneObject& canvas, const Builder& builder) {
    SceneObject* panel = nullptr;
    SceneObject& window = WindowNode(canvas, "Office Window", Engine::OfficeView::kShowEvent,
                                     builder.N("officeWindowHeight"), builder, panel);
    SceneObject& dim = *window.FindChild("Dim");
    AddBackOnClick(dim, dim.AddComponent<Platform::Button>());
    auto& view = window.AddComponent<Engine::OfficeView>();
    WindowTitle(*panel, builder.T("officeTitle"), builder, &view._titleText);
    view._maxStock = &BuildOfficeRow(*panel, "officeMaxStock", 0, builder);
    view._truckCapacity = &BuildOfficeRow(*panel, "officeTruckCapacity", 1, builder);
    view._truckSpeed = &BuildOfficeRow(*panel, "officeTruckSpeed", 2, builder);
    SceneObject& close =
        Builder::Anchored(*panel, "Close Button", {0.5f, 0.0f},
                          {builder.N("closeButtonWidth"), builder.N("closeButtonHeight")}, {0.0f, 40.0f});
    AddBackOnClick(close, builder.ButtonWith(close, kTabColor, builder.T("close"), builder.N("fontMedium")));
    window.SetActive(false);
    return view;
}

Platform::Canvas& BuildCanvas(SceneObject& root, const InterfaceData& data) {
    SceneObject& node = root.GetWorld().CreateObject("Master Canvas", &root);
    auto& canvas = node.AddComponent<Platform::Canvas>();
    auto& scaler = node.AddComponent<Platform::CanvasScaler>();
    scaler.referenceResolution = data.ReferenceResolution();
    scaler.matchWidthOrHeight = data.MatchWidthOrHeight();
    node.AddComponent<Platform::RectTransform>();
    return canvas;
}

}  // namespace

const std::string& InterfaceData::Text(const std::string& key) const {
    const auto found = _texts.find(key);
    if (found == _texts.end()) {
        throw std::logic_error("interface data has no text '" + key + "'");
    }
    return found->second;
}

float InterfaceData::Number(const std::string& key) const {
    const auto found = _numbers.find(key);
    if (found == _numbers.end()) {
        throw std::logic_error("interface data has no layout number '" + key + "'");
    }
    return found->second;
}

InterfaceData InterfaceData::Load(const std::filesystem::path& file) {
    ContentReport report;
    ContentProblemSink sink(file.filename().string(), report.problems);
    InterfaceData data;
    const std::optional<nlohmann::json> json = ParseJsonFile(file, sink);
    if (json && !json->is_object()) {
        sink.Add("", "expected an object, found " + DescribeJson(*json));
    } else if (json) {
        constexpr std::string_view kTopKeys[] = {"templateName", "canvas", "texts", "layout"};
        for (const auto& [key, value] : json->items()) {
            if (!Knows(kTopKeys, key)) {
                sink.Add(JsonPath("", key), "unknown key");
            }
        }
        if (const auto name = json->find("templateName"); name == json->end()) {
            sink.Add("/templateName", "missing; expected a non-empty string");
        } else {
            data._templateName = ReadJsonText(*name, "/templateName", TextRule::NonEmpty, sink).value_or("");
        }
        std::map<std::string, int> canvas;
        const auto readInt = [&sink](std::map<std::string, int>& into) {
            return
                [&sink, &into](const std::string& key, const nlohmann::json& value, const std::string& path) {
                    if (auto number = ReadJsonInt(value, path, 0, sink)) {
                        into[key] = *number;
                    }
                };
        };
        ReadSection(*json, "canvas", kCanvasKeys, sink, readInt(canvas));
        ReadSection(*json, "texts", kTextKeys, sink,
                    [&](const std::string& key, const nlohmann::json& value, const std::string& path) {
                        if (auto text = ReadJsonText(value, path, TextRule::AnyText, sink)) {
                            data._texts[key] = *text;
                        }
                    });
        std::map<std::string, int> layout;
        ReadSection(*json, "layout", kLayoutKeys, sink, readInt(layout));
        for (const auto& [key, value] : layout) {
            data._numbers[key] = static_cast<float>(value);
        }
        if (canvas.contains("referenceWidth") && canvas.contains("referenceHeight")) {
            data._referenceResolution = {static_cast<float>(canvas["referenceWidth"]),
                                         static_cast<float>(canvas["referenceHeight"])};
        }
        data._matchWidthOrHeight =
            static_cast<float>(std::min(canvas["matchWidthOrHeightPercent"], 100)) / 100.0f;
    }
    if (!report.IsClean()) {
        throw ContentError(file.parent_path(), std::move(report));
    }
    return data;
}

void BuildInterface(SceneObject& root, const std::shared_ptr<const InterfaceData>& data) {
    const Builder builder(data);
    auto& installer = root.AddComponent<Engine::InterfaceInstallerTollbrook>();
    SceneObject& controllerNode = root.GetWorld().CreateObject("Interface Controller", &root);
    auto& controller = controllerNode.AddComponent<Engine::InterfaceControllerTollbrook>();
    Platform::Canvas& canvas = BuildCanvas(root, *data);
    SceneObject& canvasNode = canvas.Owner();
    Engine::GameView& gameView = BuildGameView(canvasNode, builder);
    controller._gameView = &gameView;
    controller._offlineView =
        &BuildCollectWindow(canvasNode, "Offline Earnings Window",
                            Engine::InterfaceControllerTollbrook::kOfflineEarningsShowEvent,
                            "offlineEarningsWindowTitle", builder);
    controller._goldenPackageView = &BuildCollectWindow(
        canvasNode, "Golden Package Window", Engine::InterfaceControllerTollbrook::kGoldenPackageShowEvent,
        "goldenPackageWindowTitle", builder);
    controller._levelUpView = &BuildCollectWindow(canvasNode, "Level Up Window",
                                                  Engine::InterfaceControllerTollbrook::kLevelUpShowEvent,
                                                  "levelUpWindowTitle", builder);
    installer._masterCanvas = &canvas;
    installer._iInterfaceControllerObject = &controllerNode;
    installer._gameView = &gameView;
    installer._officeView = &BuildOfficeWindow(canvasNode, builder);
}

void RegisterInterfaceTemplate(Platform::Resources& resources, std::shared_ptr<const InterfaceData> data) {
    const std::string name = data->TemplateName();
    resources.RegisterTemplate(name,
                               [data = std::move(data)](SceneObject& root) { BuildInterface(root, data); });
}

std::vector<std::string> RegisterInterfaceTemplates(Platform::Resources& resources,
                                                    const std::filesystem::path& dataDir) {
    const std::filesystem::path folder = dataDir / "interface";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> names;
    for (const auto& file : files) {
        auto data = std::make_shared<const InterfaceData>(InterfaceData::Load(file));
        names.push_back(data->TemplateName());
        RegisterInterfaceTemplate(resources, std::move(data));
    }
    return names;
}

}  // namespace Velmora::App
