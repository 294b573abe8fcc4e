// The game in a real window of every screen shape it ships for, under Xvfb: with the Offices panel
// open the whole top bar shows and nothing covers it, the map fills the view without its edge, and
// the location window fits on the screen.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "platform/Camera.h"
#include "platform/ScriptedPointerBackend.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"
#include "support/TempFolder.h"
#include "ui/ChangeLocationView.h"
#include "ui/ProductShop.h"
#include "ui/ShopPanel.h"
#include "ui/TopBarView.h"

namespace Velmora::App {
namespace {

// One window to test. The name also goes into the screenshot's file name and the gtest case name,
// so it must be unique among the shapes and keep to letters, digits and underscores.
struct Shape {
    const char* name;
    glm::ivec2 size;
    Platform::SafeArea safeArea{};
};

// gtest picks this up through argument-dependent lookup and prints a failing parameter by its name
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Shape& shape) {
    return out << shape.name;
}

Platform::ScreenRect RectOf(const Platform::SceneObject& node, glm::ivec2 screen) {
    return node.GetComponent<Platform::RectTransform>()->GetScreenRect(screen);
}

// Half a pixel of slack on each side absorbs layout rounding: on a screen 540 wide a right edge at
// 540.4 passes and one at 541 fails.
bool Inside(const Platform::ScreenRect& r, glm::ivec2 screen) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= static_cast<float>(screen.x) + 0.5f &&
           r.y + r.height <= static_cast<float>(screen.y) + 0.5f;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: a panel may
// start exactly where the bar ends.
bool Overlap(const Platform::ScreenRect& a, const Platform::ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Share of the picture in `colour` (within 2 of 255 a channel).
double ShareOf(const Platform::RgbaImage& image, const Platform::Color& colour) {
    // Channels run from 0 to 1 here and from 0 to 255 in the picture. Adding a half before the
    // cast rounds to the nearest step, so 0.5 becomes 128.
    const int r = static_cast<int>(colour.r * 255.0f + 0.5f);
    const int g = static_cast<int>(colour.g * 255.0f + 0.5f);
    const int b = static_cast<int>(colour.b * 255.0f + 0.5f);
    std::size_t count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            if (std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2) {
                ++count;
            }
        }
    }
    // The cast applies to the width first, so the product is formed in double and cannot overflow
    // an int.
    return static_cast<double>(count) / (static_cast<double>(image.width) * image.height);
}

class WindowShapesTest : public testing::TestWithParam<Shape> {
protected:
    // Screenshots go to $TOLLBROOK_E2E_OUTPUT when set, to look at them afterwards.
    std::filesystem::path File(const std::string& name) const {
        // An empty variable counts as unset, and the pictures then go to the scratch folder.
        const char* kept = std::getenv("TOLLBROOK_E2E_OUTPUT");
        return (kept != nullptr && *kept != '\0' ? std::filesystem::path(kept) : scratch.Path()) / name;
    }

    // gtest builds a new fixture for each shape, so these are constructed again every time. As
    // fixture members they also outlive the game and backend, which are locals of the test body.
    Testing::TempFolder save{"shapes"};
    Testing::TempFolder scratch{"shapes"};
};

TEST_P(WindowShapesTest, TheTopBarShowsWholeOverAMapWithoutVoidAndTheLocationWindowFits) {
    const Shape& shape = GetParam();
    // This has to be stored before the Game is constructed below, because the game gets the same
    // folder as its saveDir.
    Platform::SettingsStore::Open(save.Path())->SetInt("Level", 30);  // every office of location 1
    Platform::SdlOptions window;
    window.width = shape.size.x;
    window.height = shape.size.y;
    window.vsync = false;
    window.resizable = false;
    // With high DPI on, the drawable size could differ from the window size, and the size check
    // below would no longer hold.
    window.highDpi = false;
    window.safeArea = shape.safeArea;
    window.spritesDir = std::filesystem::path(TOLLBROOK_DATA_DIR) / "sprites";
    auto sdl = Platform::SdlBackend::Create(window);
    // Declaration order matters: the backend refers to the SDL one and the game to the backend, so
    // they must be destroyed in reverse.
    Platform::ScriptedPointerBackend backend(*sdl);
    GameOptions options;
    options.saveDir = save.Path();
    options.dataDir = TOLLBROOK_DATA_DIR;
    Game game(backend, options);
    Platform::World& world = game.GetWorld();
    game.RunFrames(180);
    const glm::ivec2 screen = backend.ScreenSize();
    // Every later rectangle is judged against this size, so a window of another size ends the test
    // here.
    ASSERT_EQ(screen, shape.size);

    // The Offices tab pressed as a player would.
    auto* panel = world.FindComponent<Engine::ShopPanel>();
    ASSERT_NE(panel, nullptr);
    Engine::ProductShop* offices = nullptr;
    // The Offices tab is recognised by the ProductShop under its view, not by a title or index.
    // Tabs without a view are skipped.
    for (const auto& tab : panel->_tabs) {
        if (auto* shop =
                tab.view ? tab.view->Owner().GetComponentInChildren<Engine::ProductShop>(true) : nullptr) {
            offices = shop;
            const Platform::ScreenRect r = RectOf(tab.button->Owner(), screen);
            backend.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        }
    }
    ASSERT_NE(offices, nullptr);
    // The tap only takes effect as frames run, and the panel needs some of them to open before it
    // is measured.
    game.RunFrames(60);
    const std::string picture = std::string("shape-") + shape.name + ".png";
    // Taken while the panel is open and before the location window appears, since the void check
    // below reads this same picture.
    ASSERT_TRUE(backend.SaveScreenshot(File(picture)));

    auto* bar = world.FindComponent<Engine::TopBarView>();
    ASSERT_NE(bar, nullptr);
    const Platform::ScreenRect barRect = RectOf(bar->Owner(), screen);
    EXPECT_TRUE(Inside(barRect, screen)) << "the top bar runs off the screen";
    const Platform::ScreenRect panelRect = RectOf(offices->Owner(), screen);
    // A closed panel of zero height could pass the overlap check without proving anything, so the
    // height is asserted first.
    ASSERT_GT(panelRect.height, 0.0f) << "the Offices panel did not open";
    EXPECT_FALSE(Overlap(panelRect, barRect)) << "the Offices panel covers the top bar";
    EXPECT_TRUE(Inside(panelRect, screen)) << "the Offices panel runs off the screen";

    const std::optional<Platform::RgbaImage> image = Platform::ReadPng(File(picture));
    ASSERT_TRUE(image.has_value());
    const Platform::Camera* camera = world.MainCamera();
    ASSERT_NE(camera, nullptr);
    // The clear colour stays visible wherever nothing is drawn. The limit leaves room for art that
    // happens to match it: at 540x960, 518400 pixels, fewer than 10368 may match.
    EXPECT_LT(ShareOf(*image, camera->clearColor), 0.02) << "the map leaves void around it";

    // The location window: its title and its Close button on the screen.
    Platform::UiSystem::Find(world)->Send("ChangeLocationView - Show");
    game.RunFrames(40);
    auto* locations = world.FindComponent<Engine::ChangeLocationView>();
    ASSERT_NE(locations, nullptr);
    ASSERT_TRUE(locations->Owner().ActiveInHierarchy());
    for (const char* part : {"Title", "Close Button"}) {
        const Platform::SceneObject* node = locations->Owner().FindDescendant(part);
        ASSERT_NE(node, nullptr) << part;
        EXPECT_TRUE(Inside(RectOf(*node, screen), screen)) << part << " is off the screen";
    }
}

// The last shape repeats the first window size with a safe area, so a failure in it alone points
// to the handling of the insets.
INSTANTIATE_TEST_SUITE_P(EveryShape, WindowShapesTest,
                         testing::Values(Shape{"540x960", {540, 960}}, Shape{"1080x2340", {1080, 2340}},
                                         Shape{"360x800", {360, 800}}, Shape{"768x1024", {768, 1024}},
                                         Shape{"960x600", {960, 600}},
                                         Shape{"540x960notched", {540, 960}, {0.0f, 88.0f, 0.0f, 68.0f}}),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string("Shape") + info.param.name;
                         });

}  // namespace
}  // namespace Velmora::App
