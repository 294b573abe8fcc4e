/*
 * Plays the interface of a running headless game by tapping at screen positions and checks what a
 * player would see. The fixture starts the game and runs 20 frames, and its Press and PressAt
 * helpers turn a node or a point into a tap followed by a few frames. Tests open shops and windows
 * this way, or raise game events directly when playing up to them would take long. They then read
 * the scene for open views, texts, draw order and effects. Frame counts matter: some checks need
 * an animation finished, others need it still running.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "catalogs/LocationTypesManager.h"
#include "catalogs/PostSubjectType.h"
#include "catalogs/PostSubjectTypesManager.h"
#include "core/LevelManager.h"
#include "core/LocationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "offices/OfficesManager.h"
#include "platform/RenderList.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"
#include "support/TempFolder.h"
#include "ui/CoinView.h"
#include "ui/CollectView.h"
#include "ui/ItemShop.h"
#include "ui/ItemShopOffice.h"
#include "ui/ItemShopProduct.h"
#include "ui/LevelUpOpensView.h"
#include "ui/OfficeShop.h"
#include "ui/ShopPanel.h"

namespace Velmora {
namespace {

std::filesystem::path SpritesDir() {
    return std::filesystem::path(TOLLBROOK_DATA_DIR) / "sprites";
}

// The width and height of a PNG file, read from its header; nothing when it is not a PNG.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The 24 bytes are the 8-byte signature, the 4-byte length and 4-byte type of the first chunk,
    // and the 4-byte width and height. A shorter file fails the read and gives no size.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
        return std::nullopt;
    }
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), head) ||
        std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR") {
        return std::nullopt;
    }
    // PNG stores numbers with the highest byte first. The bytes 0, 0, 1, 0 give 1 << 8, which is
    // 256. Each byte is widened to 32 unsigned bits before the shift, since a byte of 128 or more
    // shifted by 24 would not fit in a signed int.
    const auto word = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    // The width starts after signature, length and type, at 8 + 4 + 4 = 16, and the height follows
    // 4 bytes later.
    return std::pair{word(16), word(20)};
}

class InterfaceFeelTest : public testing::Test {
protected:
    // The options read the folder and the game holds on to the backend, so both must be declared
    // above game. The same order makes the game end first on destruction.
    InterfaceFeelTest() : game(backend, {folder.Path(), TOLLBROOK_DATA_DIR, 7, true, std::nullopt}) {
        game.RunFrames(20);
    }

    void PressAt(const glm::vec2& point) {
        // A tap is only queued input. The frames after it let the game read the press and the
        // release and let handlers run.
        backend.Tap(point);
        game.RunFrames(3);
    }
    void Press(const Platform::SceneObject& node) {
        // Reads the rectangle at the moment of the press, so a node that is still sliding in would
        // be hit where it is now and not where it will rest. Tests therefore run extra frames
        // after opening a shop or window.
        const Platform::ScreenRect r = node.GetComponent<Platform::RectTransform>()->GetScreenRect();
        PressAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }

    Engine::ShopPanel& Panel() {
        auto* panel = game.GetWorld().FindComponent<Engine::ShopPanel>();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }

    Testing::TempFolder folder{"feel"};
    Platform::NullBackend backend;
    App::Game game;
};

// Every picture the interface names is a PNG in the sprites folder, and so is the icon of every
// parcel kind of the catalog, whether or not its location is open.
TEST_F(InterfaceFeelTest, EveryPictureTheInterfaceAndTheParcelCatalogNameIsASpriteFile) {
    // A set, because many images share a picture and each file needs reading only once.
    std::set<std::string> named;
    for (const Platform::SceneObject* root : game.GetWorld().Roots()) {
        for (const Platform::Image* image : root->GetComponentsInChildren<Platform::Image>(true)) {
            // An image without a sprite names no file and must not be looked up as ".png".
            if (!image->sprite.empty()) {
                named.insert(image->sprite);
            }
        }
    }
    EXPECT_TRUE(named.contains("ui_coin")) << "the interface shows its coin as a picture";
    EXPECT_TRUE(named.contains("ui_tab_offices"));
    auto parcels =
        game.GetWorld().GetResources().LoadAsset<PostSubjectTypesManager>(PostSubjectTypesManager::ClassName);
    ASSERT_NE(parcels, nullptr);
    ASSERT_GE(parcels->Count(), 18);
    for (int index = 0; index < parcels->Count(); ++index) {
        named.insert(parcels->GetByIndex(index)->Icon());
    }
    for (const std::string& sprite : named) {
        const auto size = PngSize(SpritesDir() / (sprite + ".png"));
        // Stops the test here, since the size is read through the optional on the next lines.
        ASSERT_TRUE(size.has_value()) << sprite;
        EXPECT_GE(size->first, 64u) << sprite;
        // Pictures must be square and at least 64 pixels wide, so a wide icon fails even when it
        // is large.
        EXPECT_EQ(size->first, size->second) << sprite;
    }
}

TEST_F(InterfaceFeelTest, TheOfficesRowsShowTheirParcelKindsIcons) {
    Engine::ShopPanel& panel = Panel();
    // Tab 1 holds the office rows. The wait after the press lets the shop open and its rows be
    // filled.
    Press(panel._tabs.at(1).button->Owner());
    game.RunFrames(20);
    const auto rows = game.GetWorld().FindComponents<Engine::ItemShopProduct>();
    // Has to stop the test on a wrong count, because the rows are read by position below.
    // Positions start at 0, so rows[3] is office 4.
    ASSERT_EQ(rows.size(), 6u);
    for (const Engine::ItemShopProduct* row : rows) {
        ASSERT_NE(row->OfficeType(), nullptr);
        EXPECT_EQ(row->_iconImage->sprite, row->OfficeType()->PostSubjectType()->Icon());
    }
    // Rows name their office; a locked one says only when it opens, without level or effect.
    EXPECT_EQ(rows[1]->_nameText->text, "Office 2: Postcards");
    // Row 3 stands for a locked office: its name and its opening level show, while the profit and
    // level texts are hidden. Row 0 is the open one it is compared with.
    EXPECT_EQ(rows[3]->_nameText->text, "Office 4: Big Boxes");
    EXPECT_TRUE(rows[0]->_profitText->Owner().ActiveInHierarchy());
    EXPECT_FALSE(rows[3]->_profitText->Owner().ActiveInHierarchy());
    EXPECT_FALSE(rows[3]->_levelText->Owner().ActiveInHierarchy());
    EXPECT_TRUE(rows[3]->_accessLevelText->Owner().ActiveInHierarchy());
    EXPECT_EQ(rows[3]->_accessLevelText->text, "Opens at level 10");
}

// Each way of closing an open shop, and a press inside it that must not close it; the tab shows
// its selected look exactly while its shop is open.
TEST_F(InterfaceFeelTest, AnOpenShopClosesByItsCloseButtonByEscapeAndByAPressOutsideIt) {
    enum class Way { CloseButton, Escape, PressOnTheScene, PressOnTheTopBar };
    // All ways run in one game, one after the other. Each round must leave the shop closed, as the
    // next one opens it again with the same tab button.
    for (const Way way : {Way::CloseButton, Way::Escape, Way::PressOnTheScene, Way::PressOnTheTopBar}) {
        SCOPED_TRACE(static_cast<int>(way));
        Engine::ShopPanel& panel = Panel();
        const Engine::ShopPanel::Tab& tab = panel._tabs.at(0);
        Press(tab.button->Owner());
        game.RunFrames(20);
        ASSERT_TRUE(tab.view->IsOpen());
        EXPECT_TRUE(tab._selected->ActiveSelf());
        EXPECT_FALSE(panel._tabs.at(1)._selected->ActiveSelf());
        const Platform::ScreenRect shop = tab.view->GetComponent<Platform::RectTransform>()->GetScreenRect();
        // Screen y grows downwards, so 0.9 of the height is a point near the lower edge but still
        // inside the shop.
        PressAt({shop.x + shop.width * 0.5f, shop.y + shop.height * 0.9f});
        EXPECT_TRUE(tab.view->IsOpen()) << "a press inside the shop leaves it open";
        switch (way) {
            case Way::CloseButton:
                Press(tab._closeButton->Owner());
                break;
            case Way::Escape:
                // Queues the backend's back event, which stands for both Escape and Back.
                backend.QueueBack();
                game.RunFrames(2);
                break;
            case Way::PressOnTheScene:
                // A point above the shop: with its top edge at 1000, the press lands at 600, which
                // is over the scene.
                PressAt({shop.x + shop.width * 0.5f, shop.y * 0.6f});
                break;
            case Way::PressOnTheTopBar:
                // Close to the top of the screen, and left of the middle at a fifth of the shop's
                // width.
                PressAt({shop.x + shop.width * 0.2f, 20.0f});
                break;
        }
        game.RunFrames(20);
        // Checked after the closing has had time to end. The view must be closed and its object
        // switched off as well, or it could stay in the scene without being open.
        EXPECT_FALSE(tab.view->IsOpen());
        EXPECT_FALSE(tab.view->Owner().ActiveSelf());
        EXPECT_FALSE(tab._selected->ActiveSelf());
    }
}

// A window opened over an open shop takes the presses and the back event; the shop stays open
// under it until the window has closed.
TEST_F(InterfaceFeelTest, AWindowOverAnOpenShopClosesFirst) {
    Engine::ShopPanel& panel = Panel();
    const Engine::ShopPanel::Tab& tab = panel._tabs.at(1);
    Press(tab.button->Owner());
    game.RunFrames(20);
    // Opens the window by its event, since the open shop may cover whatever would open it.
    Platform::UiSystem::Of(game.GetWorld()).Send("ChangeLocationView - Show");
    game.RunFrames(20);
    // On the window's title.
    const Platform::SceneObject* window = game.GetWorld().Find("Change Location Window");
    ASSERT_NE(window, nullptr);
    const Platform::ScreenRect title =
        window->FindChild("Panel")->GetComponent<Platform::RectTransform>()->GetScreenRect();
    // Aims 60 pixels below the top edge of the window's panel, at its middle.
    PressAt({title.x + title.width * 0.5f, title.y + 60.0f});
    EXPECT_TRUE(tab.view->IsOpen()) << "a press in the window is not a press outside the shop";
    // One back event closes one thing. The first must go to the window and leave the shop open;
    // the second then reaches the shop.
    backend.QueueBack();
    game.RunFrames(20);
    EXPECT_TRUE(tab.view->IsOpen());
    backend.QueueBack();
    game.RunFrames(20);
    EXPECT_FALSE(tab.view->IsOpen());
}

// The "+N" over a departing truck rises under an open shop instead of over its prices.
TEST_F(InterfaceFeelTest, AFloatingAmountDrawsUnderAnOpenShop) {
    Engine::ShopPanel& panel = Panel();
    const Engine::ShopPanel::Tab& tab = panel._tabs.at(0);
    Press(tab.button->Owner());
    game.RunFrames(20);
    auto* offices = game.GetWorld().FindComponent<Engine::OfficesManager>();
    ASSERT_NE(offices, nullptr);
    // Raises the profit event by hand instead of waiting for a truck. The amount 4321 is unusual
    // enough to make "+4321" easy to find among the texts.
    offices->OnGetProfitOffice.Invoke(*offices->GetOfficeByIdInLocation(1), 4321);
    game.RunFrames(2);
    const auto* canvas = tab.view->Owner().GetComponentInParent<Platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    std::vector<Platform::UiCommand> commands;
    // Commands are drawn in list order, so a later one covers an earlier one. Comparing positions
    // in this list is therefore enough to tell which text lies on top.
    const_cast<Platform::Canvas*>(canvas)->AppendDrawCommands(commands, backend.ScreenSize());
    const auto at = [&](const std::string& text) {
        const auto found = std::find_if(commands.begin(), commands.end(), [&](const Platform::UiCommand& c) {
            return c.kind == Platform::UiCommand::Kind::Text && c.text.text == text;
        });
        // A text that is not found gives the size of the list. The two asserts below rule this
        // out, since a missing shop row would otherwise make the order look right.
        return found - commands.begin();
    };
    const auto floater = at("+4321");
    // Any text of the shop would do; this one comes from a row of the tab that was opened.
    const auto shopRow = at("Belt speed");
    ASSERT_LT(floater, static_cast<std::ptrdiff_t>(commands.size()));
    ASSERT_LT(shopRow, static_cast<std::ptrdiff_t>(commands.size()));
    EXPECT_LT(floater, shopRow);
}

// The level-up window names what the new level opens: this location's offices (with their parcel
// kind) and the locations of that access level; nothing for a level that opens nothing.
TEST_F(InterfaceFeelTest, TheLevelUpWindowSaysWhatTheNewLevelOpens) {
    auto* locations = game.GetWorld().FindComponent<Core::LocationManager>();
    auto* balance = game.GetWorld().FindComponent<Engine::BalanceManager>();
    ASSERT_NE(locations, nullptr);
    ASSERT_NE(balance, nullptr);
    const auto* all =
        game.GetWorld().GetResources().LoadAsset<LocationTypesManager>(LocationTypesManager::ClassName);
    // The number is the level just reached, not the one passed. Level 25 opens a location instead
    // of an office, which covers the second pattern, and levels 6 and 1 cover the case with no
    // lines.
    const struct {
        int newLevel;
        const char* lines;
    } cases[] = {{5, "Office 3 opens: Small Parcels"},
                 {6, ""},
                 {20, "Office 6 opens: Express Parcels"},
                 {25, "Harrowgate Harbour is open"},
                 {1, ""}};
    for (const auto& c : cases) {
        // Placeholders count from 1. For level 5 the first pattern gets office 3 and its parcel
        // kind, giving "Office 3 opens: Small Parcels".
        EXPECT_EQ(Engine::LevelUpOpensView::Lines(c.newLevel, locations->LocationType(), all, *balance,
                                                  "Office {1} opens: {2}", "{1} is open"),
                  c.lines)
            << c.newLevel;
    }
    // Passing level 4 in play shows the window with its line.
    auto* levels = game.GetWorld().FindComponent<Core::LevelManager>();
    ASSERT_NE(levels, nullptr);
    // Passing level 4 means reaching level 5, so the window must show the same line as the first
    // case above.
    levels->OnLevelPassed.Invoke(4);
    game.RunFrames(20);
    const Platform::SceneObject* window = game.GetWorld().Find("Level Up Window");
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->ActiveSelf());
    const auto* opens = window->GetComponent<Engine::LevelUpOpensView>();
    ASSERT_NE(opens, nullptr);
    EXPECT_EQ(opens->_text->text, "Office 3 opens: Small Parcels");
}

// A purchase pops its button with a sparkle; a press without enough coins does not. Collecting a
// window's coins sends a burst of coins from it to the counter.
TEST_F(InterfaceFeelTest, APurchasePopsItsButtonAndACollectSendsCoinsToTheCounter) {
    // Counts all children of the feedback node, so the same helper counts both sparkles and flying
    // coins.
    const auto sparkles = [this] {
        return static_cast<int>(game.GetWorld().Find("Feedback")->Children().size());
    };
    Engine::ShopPanel& panel = Panel();
    Press(panel._tabs.at(0).button->Owner());
    game.RunFrames(20);
    auto* shop = game.GetWorld().FindComponent<Engine::OfficeShop>();
    ASSERT_NE(shop, nullptr);
    Platform::Button& buy = *shop->BeltSpeedItem()->UpgradeButton();
    auto* owner = game.GetWorld().FindComponent<Engine::BusinessOwner>();
    ASSERT_NE(owner, nullptr);
    // Takes exactly what the player owns, so the press that follows cannot pay for anything.
    owner->TakeCoins(owner->Coins());
    Press(buy.Owner());
    EXPECT_EQ(sparkles(), 0) << "nothing was bought";
    owner->AddCoins(1000, false, false);
    // Lets the button notice the new coins before it is pressed.
    game.RunFrames(2);
    const Platform::ScreenRect r = buy.GetComponent<Platform::RectTransform>()->GetScreenRect();
    // Taps without Press to choose the number of frames itself. The scale has to be read while the
    // button is still popping, after 5 frames.
    backend.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    game.RunFrames(5);
    EXPECT_EQ(sparkles(), 1);
    EXPECT_GT(buy.Owner().LocalScale().x, 1.01f) << "the button pops";
    // Long enough for both the sparkle and the pop to end, so the node is empty again and the
    // scale is back at exactly 1. The count for the coins later relies on this empty start.
    game.RunFrames(60);
    EXPECT_EQ(sparkles(), 0) << "the sparkle plays out and goes";
    EXPECT_FLOAT_EQ(buy.Owner().LocalScale().x, 1.0f);

    auto* levels = game.GetWorld().FindComponent<Core::LevelManager>();
    ASSERT_NE(levels, nullptr);
    levels->OnLevelPassed.Invoke(1);
    game.RunFrames(30);
    const Platform::SceneObject* window = game.GetWorld().Find("Level Up Window");
    const auto* collect = window->GetComponent<Engine::CollectView>();
    ASSERT_NE(collect, nullptr);
    Press(collect->_collectUIButton->Owner());
    // Counted right after the frames that Press runs, while the coins are still on their way.
    EXPECT_EQ(game.GetWorld().Find("Feedback")->GetComponentsInChildren<Engine::CoinView>().size(), 8u);
    // The coins must all be gone after these frames; one left over would still be a child of the
    // feedback node.
    game.RunFrames(120);
    EXPECT_EQ(sparkles(), 0) << "every coin reached the counter";
}

}  // namespace
}  // namespace Velmora
