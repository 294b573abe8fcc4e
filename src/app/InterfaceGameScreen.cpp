/*
 * Assembles the heads-up display as one node tree and wires its parts into a GameView.
 * BuildGameView makes the root, then the bars, buttons, boosters and shops in drawing order, since
 * a later sibling draws over an earlier one. The helpers return the view they attached, and the
 * caller stores its address in the owning view, so the tree must outlive those pointers. Parts
 * that appear later are built now and left inactive, while the coin burst and the earned-coins
 * label are kept as templates. Measures and texts come from the builder's data by key.
 */
#include "app/InterfaceGameScreen.h"

#include <memory>

#include "app/InterfaceEffects.h"
#include "app/InterfaceShops.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/View.h"
#include "ui/BannerSpace.h"
#include "ui/BoosterAllGoldView.h"
#include "ui/BoosterX2MoneyView.h"
#include "ui/CoinView.h"
#include "ui/CoinsView.h"
#include "ui/EarnedCoinsView.h"
#include "ui/GameView.h"
#include "ui/InterfaceBuilder.h"
#include "ui/LevelView.h"
#include "ui/OfficeShop.h"
#include "ui/OneShotAnimation.h"
#include "ui/PortraitColumn.h"
#include "ui/ProductShop.h"
#include "ui/SetCanvasBounds.h"
#include "ui/TimerView.h"
#include "ui/TopBarView.h"

namespace Velmora::App {

namespace {

using Engine::InterfaceBuilder;
using Engine::InterfaceLook::kBarColor;
using Engine::InterfaceLook::kBuyColor;
using Engine::InterfaceLook::kGoldColor;
using Engine::InterfaceLook::kLightColor;
using Engine::InterfaceLook::kPillColor;
using Engine::InterfaceLook::kTabColor;
using Platform::Color;
using Platform::SceneObject;

// Makes the coin pill at the bar's left end: the icon first, then the counter text in the width
// that is left. The view gets the icon's rectangle, the text and a template for the burst, so it
// needs no lookup by node name.
Engine::CoinsView& BuildCoins(SceneObject& bar, const InterfaceBuilder& builder) {
    const float height = builder.N("coinsHeight");
    SceneObject& coins = InterfaceBuilder::Anchored(
        bar, "Coins", {0.0f, 0.5f}, {builder.N("coinsWidth"), height}, {builder.N("margin"), 0.0f});
    InterfaceBuilder::Fill(coins, kPillColor, height * 0.5f);
    auto& view = coins.AddComponent<Engine::CoinsView>();
    const float icon = builder.N("coinIconSize");
    // Half of the spare height is used as the left gap, so the icon sits evenly in the pill's
    // round end: a height of 80 and an icon of 60 leave 10 on the left, above and below.
    SceneObject& iconNode = InterfaceBuilder::Anchored(coins, "Coin Icon", {0.0f, 0.5f}, {icon, icon},
                                                       {(height - icon) * 0.5f, 0.0f});
    InterfaceBuilder::Icon(iconNode, Engine::InterfaceLook::kCoinSprite);
    view._iconRt = &InterfaceBuilder::Rect(iconNode);
    // The text is stretched over the pill, then moved right and narrowed to clear the icon. With a
    // height of 80 and an icon of 60 it starts at 92 and is 100 narrower than the pill, so it ends
    // 8 before the right edge.
    SceneObject& text =
        InterfaceBuilder::Placed(coins, "Coins Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f},
                                 {-(icon + height * 0.5f), 0.0f}, {icon + height * 0.4f, 0.0f});
    view._coinsText = &builder.Label(text, builder.T("coins"), builder.N("fontMedium"), kLightColor,
                                     Platform::TextAlign::Left, Platform::FontFace::Title);
    // The burst is a second coin picture of the icon's size that swells to 1.8 while fading out in
    // 0.35 seconds. `icon` is captured by value because the local is gone once this function
    // returns.
    view._addedCoinEffectTemplate =
        std::make_shared<Platform::Template>("Interface Coin Burst", [icon](SceneObject& root) {
            root.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.5f}, {icon, icon});
            InterfaceBuilder::Icon(root, Engine::InterfaceLook::kCoinSprite);
            auto& animator = root.AddComponent<Platform::Animator>();
            animator.states = {Platform::AnimatorState{
                .name = "Play", .scale = glm::vec3(1.8f, 1.8f, 1.0f), .alpha = 0.0f, .seconds = 0.35f}};
            root.AddComponent<Engine::OneShotAnimation>()._animator = &animator;
        });
    return view;
}

// Lays two siblings over the same rectangle: the level content and the level-up button. The view
// sits on their parent, so it stays active whichever of the two is switched off.
Engine::LevelView& BuildLevel(SceneObject& bar, const InterfaceBuilder& builder) {
    const glm::vec2 size{builder.N("levelWidth"), builder.N("levelHeight")};
    SceneObject& level =
        InterfaceBuilder::Anchored(bar, "Level", {1.0f, 0.5f}, size, {-builder.N("margin"), 0.0f});
    auto& view = level.AddComponent<Engine::LevelView>();
    SceneObject& content = InterfaceBuilder::Stretched(level, "Level Content");
    InterfaceBuilder::Fill(content, kPillColor, builder.N("cornerRadius"));
    view._contentWithoutButton = &content;
    const float inset = builder.N("margin");
    // The level text and the progress text share one rectangle, the upper 60 percent of the
    // content, and are kept apart by left and right alignment alone. Longer texts or a narrower
    // `levelWidth` can make them meet.
    SceneObject& text = InterfaceBuilder::Placed(content, "Level Text", {0.0f, 0.4f}, {1.0f, 1.0f},
                                                 {0.5f, 0.5f}, {-2.0f * inset, 0.0f});
    view._levelText = &builder.Label(text, builder.T("level"), builder.N("fontSmall"), kLightColor,
                                     Platform::TextAlign::Left, Platform::FontFace::Title);
    SceneObject& progress = InterfaceBuilder::Placed(content, "Progress Text", {0.0f, 0.4f}, {1.0f, 1.0f},
                                                     {0.5f, 0.5f}, {-2.0f * inset, 0.0f});
    view._progressText = &builder.Label(progress, builder.T("levelProgress"), builder.N("fontSmall") * 0.85f,
                                        kLightColor, Platform::TextAlign::Right);
    const float bar_height = builder.N("progressHeight");
    // The bar stands 0.6 of its height above the bottom, so a height of 20 fills 12 to 32. To stay
    // clear of the texts, 1.6 times `progressHeight` must not pass 40 percent of `levelHeight`.
    SceneObject& back =
        InterfaceBuilder::Placed(content, "Progress", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f},
                                 {-2.0f * builder.N("margin"), bar_height}, {0.0f, bar_height * 0.6f});
    InterfaceBuilder::Fill(back, Color::Rgb(0x000000, 0.5f), bar_height * 0.5f);
    auto& fill = InterfaceBuilder::Fill(InterfaceBuilder::Stretched(back, "Fill"), kGoldColor,
                                        bar_height * 0.5f, false);
    // The fill covers the whole bar and is cut by its amount, so progress changes `fillAmount` and
    // not the node's size. It starts at 0, an empty bar.
    fill.fillMethod = Platform::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    view._levelProgressImage = &fill;
    SceneObject& button = InterfaceBuilder::Stretched(level, "Level Up Button");
    view._levelUpUIButton =
        &builder.ButtonWith(button, kBuyColor, builder.T("levelUp"), builder.N("fontMedium"));
    AddPulse(button, builder);
    // Hidden at first so that the level content under it shows; the button is built later than the
    // content and would cover it.
    button.SetActive(false);
    return view;
}

Engine::TopBarView& BuildTopBar(SceneObject& gameView, const InterfaceBuilder& builder) {
    // Both horizontal anchors span the parent and the width offset is 0, so the bar follows the
    // game view's width. The pivot at the top makes it hang down from the upper edge by
    // `topBarHeight`.
    SceneObject& bar = InterfaceBuilder::Placed(gameView, "Top Bar", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
                                                {0.0f, builder.N("topBarHeight")});
    InterfaceBuilder::Fill(bar, kBarColor);
    // Under a notch the bar's colour reaches the screen's top edge.
    InterfaceBuilder::Fill(InterfaceBuilder::Placed(bar, "Above", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f},
                                                    {0.0f, builder.N("topBarHeight") * 2.0f}),
                           kBarColor, 0.0f, false);
    auto& view = bar.AddComponent<Engine::TopBarView>();
    view._coinsView = &BuildCoins(bar, builder);
    view._levelView = &BuildLevel(bar, builder);
    return view;
}

// Fills an empty root for one earned-coins label, which is why it adds the RectTransform itself.
// The view gets the rectangle, the group for fading, the text and the small coin that flies off.
void BuildEarnedCoins(SceneObject& root, const InterfaceBuilder& builder) {
    const glm::vec2 size{builder.N("earnedCoinsWidth"), builder.N("earnedCoinsHeight")};
    auto& rect = root.AddComponent<Platform::RectTransform>();
    rect.Anchor({0.5f, 0.5f}, size);
    // Moves the anchors to the parent's lower left corner, so the label's position is counted from
    // there and not from the middle. It must follow Anchor, which sets the anchors to the centre.
    rect.anchorMin = rect.anchorMax = {0.0f, 0.0f};
    auto& group = root.AddComponent<Platform::CanvasGroup>();
    // The label floats over the scene and other controls, so it must let presses through to what
    // lies beneath.
    group.blocksRaycasts = false;
    auto& view = root.AddComponent<Engine::EarnedCoinsView>();
    view._rt = &rect;
    view._canvasGroup = &group;
    view._duration = builder.Seconds("earnedCoinsMilliseconds");
    view._speed = builder.N("earnedCoinsSpeed");
    const float coin = builder.N("coinSize");
    // The text gives up the coin's width and 24 more on the left. A coin of 48 stands from 12 to
    // 60 and the text starts at 72, which leaves 12 on both sides of the coin.
    SceneObject& text = InterfaceBuilder::Placed(root, "Coins Text", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f},
                                                 {-(coin + 24.0f), 0.0f}, {coin + 24.0f, 0.0f});
    // Bold gold with a dark outline reads on every ground without a plate behind it.
    view._coinsText = &builder.Label(text, builder.T("earnedCoins"), builder.N("fontLarge"), kGoldColor,
                                     Platform::TextAlign::Center, Platform::FontFace::Title);
    view._coinsText->outlineWidth = builder.N("floaterOutline");
    view._coinsText->outlineColor = Engine::InterfaceLook::kOutlineColor;
    SceneObject& coinNode =
        InterfaceBuilder::Anchored(root, "Coin", {0.0f, 0.5f}, {coin, coin}, {12.0f, 0.0f});
    InterfaceBuilder::Icon(coinNode, Engine::InterfaceLook::kCoinSprite);
    auto& coinView = coinNode.AddComponent<Engine::CoinView>();
    coinView._moveSpeed = builder.N("coinSpeed");
    coinView._iconRt = &InterfaceBuilder::Rect(coinNode);
    view._coinView = &coinView;
}

// A countdown pill under the top bar, shown while its booster runs.
Engine::TimerView& BuildBoosterTimer(SceneObject& gameView, const char* name, const char* textKey, int slot,
                                     const InterfaceBuilder& builder) {
    // `slot` counts rows downwards from 0, a row being one pill and one margin. With a top bar of
    // 120, a margin of 20 and a pill height of 50, slot 0 lies 140 below the top and slot 1 lies
    // 210 below it. Two timers with the same slot would cover each other.
    const glm::vec2 size{builder.N("boosterTimerWidth"), builder.N("boosterTimerHeight")};
    const float margin = builder.N("margin");
    SceneObject& pill = InterfaceBuilder::Anchored(
        gameView, name, {1.0f, 1.0f}, size,
        {-margin, -(builder.N("topBarHeight") + margin + static_cast<float>(slot) * (size.y + margin))});
    InterfaceBuilder::Fill(pill, kPillColor, size.y * 0.5f, false);
    auto& timer = pill.AddComponent<Engine::TimerView>();
    timer._timerText = &builder.Label(InterfaceBuilder::Stretched(pill, "Timer Text"), builder.T(textKey),
                                      builder.N("fontMedium"), kGoldColor, Platform::TextAlign::Center,
                                      Platform::FontFace::Title);
    // The TimerView sits on the pill it belongs to, so the component is inactive together with its
    // picture until the pill is switched on.
    pill.SetActive(false);
    return timer;
}

// The two booster buttons on the left, under the map button; their views stay active so their
// routines run while the buttons come and go.
void BuildBoosters(SceneObject& gameView, Engine::GameView& view, const InterfaceBuilder& builder) {
    const float margin = builder.N("margin");
    const float button = builder.N("boosterButtonSize");
    // The first booster must clear the top bar and the map button under it. With a bar of 120, a
    // map button of 60 and a margin of 20, that button covers 140 to 200 and the boosters start at
    // 220.
    const float top = builder.N("topBarHeight") + builder.N("changeLocationHeight") + 2.0f * margin;

    SceneObject& gold = InterfaceBuilder::Anchored(gameView, "Booster All Gold", {0.0f, 1.0f},
                                                   {button, button}, {margin, -top});
    auto& goldView = gold.AddComponent<Engine::BoosterAllGoldView>();
    goldView._intervalShow = builder.N("boosterAllGoldIntervalSeconds");
    goldView._durationShow = builder.N("boosterAllGoldShowSeconds");
    SceneObject& panel = InterfaceBuilder::Stretched(gold, "Panel");
    builder.FadeStates(panel);
    auto& panelView = panel.AddComponent<Platform::View>();
    // The panel is a View like a window, but the back action must not close it: it goes away when
    // its booster view decides so.
    panelView.closeOnBack = false;
    // The ring is a full disc under the button. The button is inset by `boosterRingWidth`, so just
    // the rim stays visible, and the radial fill cuts that rim as the progress changes.
    auto& ring =
        InterfaceBuilder::Fill(InterfaceBuilder::Stretched(panel, "Ring"), kLightColor, button * 0.5f, false);
    ring.fillMethod = Platform::FillMethod::Radial;
    goldView._progressImage = &ring;
    SceneObject& goldButton = InterfaceBuilder::Stretched(panel, "Button", builder.N("boosterRingWidth"));
    goldView._uiButton =
        &builder.ButtonWith(goldButton, kGoldColor, builder.T("boosterAllGold"), builder.N("fontSmall"));
    // The Image must already be on the node, so this has to come after ButtonWith. The result of
    // GetComponent is used without a check for null.
    goldButton.GetComponent<Platform::Image>()->cornerRadius = button * 0.5f;
    goldView._panelView = &panelView;
    goldView._timerView =
        &BuildBoosterTimer(gameView, "Booster All Gold Timer", "boosterAllGoldTimer", 0, builder);
    // Just the panel is switched off. The view is on its parent `gold`, which stays active.
    panel.SetActive(false);

    // One button and one margin lower than the first booster: with a button of 100 and the numbers
    // above, 340 below the top.
    SceneObject& x2 = InterfaceBuilder::Anchored(gameView, "Booster X2 Money", {0.0f, 1.0f}, {button, button},
                                                 {margin, -(top + button + margin)});
    auto& x2View = x2.AddComponent<Engine::BoosterX2MoneyView>();
    SceneObject& x2Button = InterfaceBuilder::Stretched(x2, "Button");
    x2View._busterCoinsX2UIButton =
        &builder.ButtonWith(x2Button, kBuyColor, builder.T("boosterX2Money"), builder.N("fontMedium"));
    x2Button.GetComponent<Platform::Image>()->cornerRadius = button * 0.5f;
    x2View._timerView =
        &BuildBoosterTimer(gameView, "Booster X2 Money Timer", "boosterX2MoneyTimer", 1, builder);

    view._boosterAllGoldView = &goldView;
    view._boosterX2MoneyView = &x2View;
}

}  // namespace

Engine::GameView& BuildGameView(SceneObject& canvas, const InterfaceBuilder& builder) {
    SceneObject& node = InterfaceBuilder::Stretched(canvas, "Game View");
    // The heads-up display keeps clear of a notch and rounded corners; windows dim the whole screen.
    node.AddComponent<Engine::SetCanvasBounds>();
    // The data gives the widest shape as a percentage: 75 becomes an aspect of 0.75.
    node.AddComponent<Engine::PortraitColumn>()._maxAspect = builder.N("columnMaxAspectPercent") / 100.0f;
    node.AddComponent<Engine::BannerSpace>();
    auto& view = node.AddComponent<Engine::GameView>();
    // First, so the floating amounts draw under the bars, shops and buttons.
    view._floatersParent = &InterfaceBuilder::Stretched(node, "Floaters");
    view._topBarView = &BuildTopBar(node, builder);
    SceneObject& change =
        InterfaceBuilder::Anchored(node, "Change Location Button", {0.0f, 1.0f},
                                   {builder.N("changeLocationWidth"), builder.N("changeLocationHeight")},
                                   {builder.N("margin"), -(builder.N("topBarHeight") + builder.N("margin"))});
    view._openChangeLocationViewUIButton =
        &builder.ButtonWith(change, kTabColor, builder.T("changeLocation"), builder.N("fontMedium"));
    // The boosters before the shops: an open shop panel draws over them.
    BuildBoosters(node, view, builder);
    // Both shops have to exist before the tabs, because BuildShopTabs takes them by reference. The
    // tabs then draw over the shop panels.
    Engine::OfficeShop& officeShop = BuildOfficeShop(node, builder);
    Engine::ProductShop& productShop = BuildProductShop(node, builder);
    BuildShopTabs(node, officeShop, productShop, builder);
    view._officeShop = &officeShop;
    view._productShop = &productShop;
    // The lambda keeps a copy of what Data() returns and makes a new InterfaceBuilder from it on
    // each run. Capturing `builder` by reference would leave the template depending on an object
    // this function does not own.
    view._earnedCoinsViewTemplate = std::make_shared<Platform::Template>(
        "Interface Earned Coins",
        [data = builder.Data()](SceneObject& root) { BuildEarnedCoins(root, InterfaceBuilder(data)); });
    return view;
}

}  // namespace Velmora::App
