// Each location played in a real window under Xvfb: it loads, runs, opens its offices and draws a
// full scene, checked from the frame read back as a screenshot.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/StateDump.h"
#include "platform/Camera.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"

namespace Velmora::App {
namespace {

struct LocationCase {
    int location;
    int level;  // the saved player level to start at
    std::size_t offices;
};

std::ostream& operator<<(std::ostream& out, const LocationCase& c) {
    return out << "location " << c.location << " at level " << c.level;
}

class LocationWindowTest : public testing::TestWithParam<LocationCase> {
protected:
    LocationWindowTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tollbrook-location-XXXXXX").string();
        _dir = mkdtemp(pattern.data());
    }
    ~LocationWindowTest() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path _dir;
};

// Colours quantised to 4 bits a channel, so anti-aliasing and shading noise do not count.
struct Picture {
    std::size_t distinctColours = 0;
    double clearShare = 0.0;  // share of pixels in the camera's clear colour
};

Picture Describe(const Platform::RgbaImage& image, const Platform::Color& clear) {
    std::set<int> colours;
    std::size_t clearPixels = 0;
    const int cr = static_cast<int>(clear.r * 255.0f + 0.5f);
    const int cg = static_cast<int>(clear.g * 255.0f + 0.5f);
    const int cb = static_cast<int>(clear.b * 255.0f + 0.5f);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            if (std::abs(p[0] - cr) <= 2 && std::abs(p[1] - cg) <= 2 && std::abs(p[2] - cb) <= 2) {
                ++clearPixels;
            }
        }
    }
    return {colours.size(),
            static_cast<double>(clearPixels) / (static_cast<double>(image.width) * image.height)};
}

TEST_P(LocationWindowTest, LoadsRunsOpensItsOfficesAndDrawsAFullScene) {
    const LocationCase& c = GetParam();
    Platform::SettingsStore::Open(_dir)->SetInt("Level", c.level);
    Platform::SdlOptions window;
    window.vsync = false;
    window.resizable = false;
    std::unique_ptr<Platform::SdlBackend> backend = Platform::SdlBackend::Create(window);
    GameOptions options;
    options.saveDir = _dir;
    options.dataDir = TOLLBROOK_DATA_DIR;
    options.location = c.location;
    Platform::Color clear;
    {
        Game game(*backend, options);
        game.RunFrames(240);
        const auto* camera = game.GetWorld().FindComponent<Platform::Camera>();
        ASSERT_NE(camera, nullptr);
        clear = camera->clearColor;
        const nlohmann::ordered_json state = DumpState(game.GetWorld());
        EXPECT_EQ(state["location"], c.location);
        EXPECT_EQ(state["offices"].size(), c.offices);
        ASSERT_TRUE(backend->SaveScreenshot(_dir / "frame.png"));
        EXPECT_GT(backend->LastStats().instances, 100);
    }
    const std::optional<Platform::RgbaImage> image = Platform::ReadPng(_dir / "frame.png");
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, window.width);
    const Picture picture = Describe(*image, clear);
    // A scene of ground, belts, buildings, parcels and the interface, not a blank or a lone colour.
    EXPECT_GT(picture.distinctColours, 150u);
    // The map fills the view under the interface: little of the frame shows the clear colour.
    EXPECT_LT(picture.clearShare, 0.05);
}

INSTANTIATE_TEST_SUITE_P(EveryLocation, LocationWindowTest,
                         testing::Values(LocationCase{1, 1, 2}, LocationCase{1, 75, 6}, LocationCase{2, 1, 2},
                                         LocationCase{2, 75, 6}, LocationCase{3, 1, 2},
                                         LocationCase{3, 75, 6}),
                         [](const testing::TestParamInfo<LocationCase>& info) {
                             return "Location" + std::to_string(info.param.location) +
                                    (info.param.level > 1 ? "FullyOpen" : "AtStart");
                         });

}  // namespace
}  // namespace Velmora::App
