// The whole game in a real window under Xvfb: a player presses an office building, buys an upgrade
// in its window, and the screenshot and the state dump show it; then the shipped executable plays
// the same save and reports the purchase kept.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/StateDump.h"
#include "catalogs/OfficeType.h"
#include "economy/BusinessOwner.h"
#include "offices/BuildingClicker.h"
#include "offices/Office.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/ScriptedPointerBackend.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/TempFolder.h"
#include "ui/ItemInOfficeView.h"
#include "ui/OfficeView.h"
#include "ui/TopBarView.h"

namespace Velmora {
namespace {

const glm::ivec2 kWindow{540, 960};
// Enough for the first upgrades, little enough that the rest of the game stays locked.
constexpr Money kSeededCoins = 5000;
// Frames to wait for any one thing; software GL under the sanitizers runs some 10-30 a second.
constexpr int kPatience = 3000;

// A fresh folder, removed with everything in it.
glm::vec2 Centre(const Platform::ScreenRect& rect) {
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
}

bool OnScreen(const glm::vec3& point) {
    return point.z > 0.0f && point.x >= 0.0f && point.y >= 0.0f && point.x < kWindow.x && point.y < kWindow.y;
}

// Where a tap hits the office's building: the centre of the collider its clicker listens on.
std::optional<glm::vec2> BuildingScreenPoint(Platform::World& world, const Engine::Office& office) {
    const Platform::Camera* camera = world.MainCamera();
    if (camera == nullptr) {
        return std::nullopt;
    }
    for (auto* collider : office.Owner().GetComponentsInChildren<Platform::BoxCollider>()) {
        if (collider->Owner().GetComponentInParent<Engine::BuildingClicker>() != nullptr) {
            const Platform::Bounds bounds = collider->WorldBounds();
            const glm::vec3 point = camera->WorldToScreenPoint((bounds.min + bounds.max) * 0.5f, kWindow);
            // A tap on the interface (the banner, the shop tabs) never reaches the building.
            if (OnScreen(point) && !Platform::UiSystem::Of(world).IsOverUi(glm::vec2(point))) {
                return glm::vec2(point);
            }
        }
    }
    return std::nullopt;
}

bool Pressable(const Platform::Ref<Platform::Button>& button) {
    return button && button->IsActiveAndEnabled() && button->interactable;
}

// The share of the rectangle's pixels that a layer of `colour` (with its alpha) could have drawn:
// none brighter than that colour laid over white. The scene under the top bar is far brighter.
double ShareUnder(const Platform::RgbaImage& image, const Platform::ScreenRect& rect,
                  const Platform::Color& colour) {
    const float bound[3] = {colour.r, colour.g, colour.b};
    int covered = 0;
    int all = 0;
    for (int y = std::max(0, static_cast<int>(rect.y));
         y < std::min(image.height, static_cast<int>(rect.y + rect.height)); ++y) {
        for (int x = std::max(0, static_cast<int>(rect.x));
             x < std::min(image.width, static_cast<int>(rect.x + rect.width)); ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            bool under = true;
            for (int c = 0; c < 3; ++c) {
                under = under && p[c] <= (colour.a * bound[c] + (1.0f - colour.a)) * 255.0f + 3.0f;
            }
            covered += under ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? static_cast<double>(covered) / all : 0.0;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

TEST(ScriptedPointerBackend, ScriptedStepsReplaceTheWrappedPointerOnePerFrame) {
    Platform::NullBackend inner(0.25);
    inner.DeviceSettings().screenSize = {320, 480};
    Platform::ScriptedPointerBackend backend(inner);
    Platform::PointerState pointer;
    Platform::AppEvents events;

    inner.PointerDown({1, 1});
    backend.Poll(pointer, events);
    EXPECT_TRUE(pointer.wentDown && pointer.held) << "nothing scripted: the wrapped pointer shows";
    EXPECT_EQ(pointer.position, glm::vec2(1, 1));

    backend.PointerDown({10, 20});
    backend.PointerMove({30, 40});
    backend.PointerUp({50, 60});
    inner.PointerUp({1, 1});
    const struct {
        bool wentDown, held, wentUp;
        glm::vec2 position;
    } frames[] = {
        {true, true, false, {10, 20}}, {false, true, false, {30, 40}}, {false, false, true, {50, 60}}};
    for (const auto& frame : frames) {
        EXPECT_TRUE(backend.Pending());
        backend.Poll(pointer, events);
        EXPECT_EQ(pointer.wentDown, frame.wentDown);
        EXPECT_EQ(pointer.held, frame.held);
        EXPECT_EQ(pointer.wentUp, frame.wentUp);
        EXPECT_EQ(pointer.position, frame.position);
        EXPECT_EQ(backend.FrameSeconds(), frame.held ? 1.0 / 60.0 : 0.25)
            << "a scripted press is as quick as a player's, however slow the frames";
    }
    EXPECT_FALSE(backend.Pending());
    backend.Poll(pointer, events);
    EXPECT_FALSE(pointer.held || pointer.wentDown || pointer.wentUp)
        << "the wrapped pointer is back, released";
    EXPECT_EQ(pointer.position, glm::vec2(1, 1));

    inner.QueuePause(true);
    backend.Poll(pointer, events);
    EXPECT_TRUE(events.paused) << "the wrapped backend's events pass through";
    EXPECT_EQ(backend.FrameSeconds(), 0.25);
    EXPECT_EQ(backend.ScreenSize(), glm::ivec2(320, 480));
    EXPECT_FALSE(backend.Draws());
}

class GameEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        // A new player's save with some coins put by, so the first purchase needs no waiting.
        auto settings = Platform::SettingsStore::Open(save.Path());
        settings->SetString("BusinessOwner Coins", std::to_string(kSeededCoins));
        settings->Commit();
    }

    // Steps the game until `done` holds; false after kPatience frames.
    static bool RunUntil(App::Game& game, const std::function<bool()>& done) {
        for (int frame = 0; frame < kPatience; ++frame) {
            if (done()) {
                return true;
            }
            game.Step();
        }
        return done();
    }

    static void RunGameSeconds(App::Game& game, double seconds) {
        const double until = game.GetWorld().Time().Time() + seconds;
        RunUntil(game, [&] { return game.GetWorld().Time().Time() >= until; });
    }

    static Engine::OfficeView* OpenWindowOf(Platform::World& world, const Engine::Office& office) {
        for (auto* view : world.FindComponents<Engine::OfficeView>()) {
            if (view->Office() == &office) {
                return view;
            }
        }
        return nullptr;
    }

    // Screenshots and dumps go to $TOLLBROOK_E2E_OUTPUT when set, to look at them afterwards.
    std::filesystem::path File(const char* name) const {
        const char* kept = std::getenv("TOLLBROOK_E2E_OUTPUT");
        return (kept != nullptr && *kept != '\0' ? std::filesystem::path(kept) : scratch.Path()) / name;
    }

    Testing::TempFolder save{"e2e"};
    Testing::TempFolder scratch{"e2e"};
};

TEST_F(GameEndToEnd, APlayerBuysAnOfficeUpgradeInARealWindowAndTheSaveKeepsIt) {
    Platform::SdlOptions options;
    options.width = kWindow.x;
    options.height = kWindow.y;
    options.vsync = false;
    options.resizable = false;
    options.spritesDir = std::filesystem::path(TOLLBROOK_DATA_DIR) / "sprites";
    auto window = Platform::SdlBackend::Create(options);
    Platform::ScriptedPointerBackend backend(*window);
    std::string officeKind;
    Platform::ScreenRect bar;
    Platform::ScreenRect below;
    Platform::Color barColour;
    {
        App::GameOptions play;
        play.saveDir = save.Path();
        play.dataDir = TOLLBROOK_DATA_DIR;
        App::Game game(backend, play);
        Platform::World& world = game.GetWorld();

        Engine::Office* office = nullptr;
        std::optional<glm::vec2> building;
        ASSERT_TRUE(RunUntil(game, [&] {
            for (auto* candidate : world.FindComponents<Engine::Office>()) {
                if ((building = BuildingScreenPoint(world, *candidate))) {
                    office = candidate;
                    return true;
                }
            }
            return false;
        })) << "no office building came on screen";
        ASSERT_NE(office->OfficeType(), nullptr);
        officeKind = std::to_string(office->OfficeType()->ID());
        const Platform::Ref<Engine::Office> pressed(office);

        backend.Tap(*building);
        Engine::OfficeView* view = nullptr;
        ASSERT_TRUE(RunUntil(game,
                             [&] {
                                 view = pressed ? OpenWindowOf(world, *pressed) : nullptr;
                                 return view != nullptr && Pressable(view->_maxStock->_uiButton) &&
                                        view->_maxStock->State() == Engine::ItemInOfficeViewState::Available;
                             }))
            << "pressing the building at " << building->x << "," << building->y
            << " opened no window to buy in";
        RunGameSeconds(game, 0.5);  // the window's show animation
        ASSERT_TRUE(pressed);

        const int level = pressed->GetMaxStockLevel();
        const Money price = pressed->GetPriceMaxStock();
        const Money before = world.FindComponent<Engine::BusinessOwner>()->Coins();
        ASSERT_GE(before, price);
        const auto* buyRect = view->_maxStock->_uiButton->Owner().GetComponent<Platform::RectTransform>();
        ASSERT_NE(buyRect, nullptr);
        backend.Tap(Centre(buyRect->GetScreenRect(kWindow)));
        ASSERT_TRUE(RunUntil(game, [&] { return !backend.Pending(); }));
        game.Step();
        EXPECT_EQ(pressed->GetMaxStockLevel(), level + 1) << "the buy button did not buy";
        EXPECT_LT(world.FindComponent<Engine::BusinessOwner>()->Coins(), before);

        Platform::SceneObject* close = view->Owner().FindDescendant("Close Button");
        ASSERT_NE(close, nullptr);
        backend.Tap(Centre(close->GetComponent<Platform::RectTransform>()->GetScreenRect(kWindow)));
        ASSERT_TRUE(RunUntil(game, [&] { return OpenWindowOf(world, *pressed) == nullptr; }))
            << "the window stayed open";
        RunGameSeconds(game, 0.5);

        ASSERT_TRUE(backend.SaveScreenshot(File("in-process.png")));
        App::WriteStateDump(world, File("in-process.json"));
        const auto* topBar = world.FindComponent<Engine::TopBarView>();
        ASSERT_NE(topBar, nullptr);
        const auto* topBarRect = topBar->Owner().GetComponent<Platform::RectTransform>();
        const auto* topBarImage = topBar->Owner().GetComponent<Platform::Image>();
        ASSERT_TRUE(topBarRect != nullptr && topBarImage != nullptr);
        bar = topBarRect->GetScreenRect(kWindow);
        barColour = topBarImage->color;
        // Just below the bar the scene shows: the check tells the two apart.
        below = {bar.x, bar.y + bar.height + 8.0f, bar.width, bar.height};
    }
    const std::optional<Platform::RgbaImage> image = Platform::ReadPng(File("in-process.png"));
    ASSERT_TRUE(image.has_value());
    EXPECT_GT(ShareUnder(*image, bar, barColour), 0.8) << "the top bar is not drawn";
    EXPECT_LT(ShareUnder(*image, below, barColour), 0.2)
        << "the scene below the top bar is as dark as the bar";
    const nlohmann::json dump = ReadJson(File("in-process.json"));
    EXPECT_EQ(dump["upgradeLevels"]["MaxStockLevel;" + officeKind], 2) << dump.dump(2);
    // The first parcels pay only after some ten seconds, so the price still shows in the balance.
    EXPECT_LT(dump["coins"].get<Money>(), kSeededCoins) << dump.dump(2);

    // The shipped executable plays the same save and exits with its own screenshot and dump.
    const std::string command =
        std::string("\"") + TOLLBROOK_EXE + "\" --save-dir \"" + save.Path().string() +
        "\" --data-dir \"" TOLLBROOK_DATA_DIR "\" --frames 60 --log-level warn --screenshot \"" +
        File("played.png").string() + "\" --dump-state \"" + File("played.json").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const nlohmann::json played = ReadJson(File("played.json"));
    EXPECT_EQ(played["upgradeLevels"]["MaxStockLevel;" + officeKind], 2) << played.dump(2);
    EXPECT_EQ(played["offices"][0]["maxStock"], dump["offices"][0]["maxStock"]);
    EXPECT_GE(played["coins"].get<Money>(), dump["coins"].get<Money>()) << "the balance was not kept";
    const std::optional<Platform::RgbaImage> shot = Platform::ReadPng(File("played.png"));
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, kWindow.x);
    EXPECT_EQ(shot->height, kWindow.y);
    EXPECT_GT(ShareUnder(*shot, bar, barColour), 0.8) << "the top bar is not drawn";
}

}  // namespace
}  // namespace Velmora
