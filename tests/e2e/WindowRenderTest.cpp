// The window backend drawn for real under Xvfb with Mesa's software GL, read back from
// screenshots; plus the backend's pure parts (meshes, text decoding, pointer and pause logic).
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/AppLifecycle.h"
#include "platform/PointerTracker.h"
#include "platform/gl/Meshes.h"
#include "platform/gl/Utf8.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "support/TempFolder.h"

// Start-up allocations of SDL's D-Bus use and of Mesa's software driver that are never freed.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks up this function by name; each "leak:" line drops the leaks whose stack
    // has a frame matching that text.
    return "leak:libdbus-1.so\nleak:swrast_dri.so\nleak:libGLX_mesa.so\n";
}

namespace Velmora::Platform {
namespace {

// Mesa unloads its GL driver when SDL closes the display, and LeakSanitizer cannot name the
// frames of an unloaded library; keeping the driver loaded lets the suppressions above match.
void KeepGlDriverLoaded() {
    // Works only once a backend exists, since the driver is loaded when the GL context is made.
    // The names are gathered first and opened after the walk, so the loader is not re-entered from
    // its own callback.
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string name = info->dlpi_name;
            if (name.ends_with("_dri.so")) {
                static_cast<std::vector<std::string>*>(found)->push_back(name);
            }
            // Zero continues the walk to the next library; any other value would end it.
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers) {
        // RTLD_NOLOAD loads nothing new and only finds a library already in memory; RTLD_NODELETE
        // then keeps it mapped until the process ends, whoever closes it. The returned handle is
        // therefore not needed.
        dlopen(driver.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// The pixel positions written out in the tests below assume this window size.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
const Color kClear = Color::Rgb(0x8FC7E8);
const Color kPanel{0.1f, 0.1f, 0.15f, 1.0f};

// Channels are ints so that differences can go negative in Near and doubled values do not wrap as
// bytes would.
struct Rgb {
    int r, g, b;
};

Rgb ToRgb(const Color& c) {
    // Rounds to the nearest level and drops alpha: a channel of 0.15 gives 38.25, so 38.
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

// Each channel is compared on its own and may differ by the tolerance itself; the default of 3
// absorbs rounding on the way through the GPU and the PNG.
bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

SdlOptions TestOptions() {
    SdlOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.resizable = false;
    // The second and fourth numbers come back as the top and bottom insets in
    // DeviceDescribesTheDesktop.
    options.safeArea = {0.0f, 44.0f, 0.0f, 34.0f};
    return options;
}

CameraView TestCamera() {
    CameraView camera;
    // Six units back with a 45 degree view, the camera sees about 2.49 units up and down and 3.31
    // to each side at z = 0, which is the room a test has to place its meshes.
    camera.position = {0.0f, 0.0f, 6.0f};
    camera.view = glm::lookAt(camera.position, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    camera.projection =
        glm::perspective(glm::radians(45.0f), static_cast<float>(kWidth) / kHeight, 0.1f, 50.0f);
    camera.clear = kClear;
    return camera;
}

// Repeats the projection on the CPU to find the pixel a world point lands on. Dividing by w
// applies the perspective, and y is flipped because rows count downwards: the origin under
// TestCamera gives pixel (200, 150). The point must lie in front of the camera.
glm::vec2 ToPixel(const CameraView& camera, glm::vec3 world) {
    const glm::vec4 clip = camera.projection * camera.view * glm::vec4(world, 1.0f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * kWidth, (0.5f - ndc.y * 0.5f) * kHeight};
}

MeshInstance Instance(MeshKind kind, glm::vec3 position, float scale, Color color) {
    MeshInstance instance;
    instance.mesh = kind;
    // The scale applies first, so it does not stretch the position. The meshes are one unit
    // across, which makes scale the edge length in world units.
    instance.model = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
    instance.color = color;
    return instance;
}

// The defaults give a plain, fully filled rectangle: square corners, no fill method and no sprite.
UiQuad Quad(ScreenRect rect, Color color, float radius = 0.0f, FillMethod fill = FillMethod::None,
            float amount = 1.0f, std::string sprite = {}) {
    UiQuad quad;
    quad.rect = rect;
    quad.color = color;
    quad.cornerRadius = radius;
    quad.fill = fill;
    quad.fillAmount = amount;
    quad.sprite = std::move(sprite);
    return quad;
}

UiCommand QuadCommand(UiQuad quad) {
    UiCommand command;
    command.kind = UiCommand::Kind::Quad;
    command.quad = std::move(quad);
    return command;
}

// Colour and alignment keep their defaults; the ink searches below rely on text being white unless
// told otherwise.
UiCommand TextCommand(ScreenRect rect, std::string text, FontFace face, float sizePx) {
    UiCommand command;
    command.kind = UiCommand::Kind::Text;
    command.text.rect = rect;
    command.text.text = std::move(text);
    command.text.face = face;
    command.text.sizePx = sizePx;
    return command;
}

// Draws frames on one window shared by the whole suite and reads them back as pixels. Each test
// gets a fresh fixture and folder but the same backend, so a test that changes backend state has
// to put it back.
class WindowRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite owns the backend through a raw pointer, and TearDownTestSuite deletes it at a
        // fixed moment instead of leaving it to static destruction at exit.
        _backend = SdlBackend::Create(TestOptions()).release();
        KeepGlDriverLoaded();
    }
    static void TearDownTestSuite() {
        delete _backend;
        _backend = nullptr;
    }

    // Presents the frame, saves it and reads the file back, so the pixels have gone through the
    // same path as a real screenshot. The checks are EXPECT because gtest's ASSERT cannot be used
    // in a function that returns a value; a failed read gives an empty image.
    RgbaImage Render(const RenderList& frame) {
        _backend->Present(frame);
        const std::filesystem::path file = _dir.Path() / "frame.png";
        EXPECT_TRUE(_backend->SaveScreenshot(file));
        std::optional<RgbaImage> image = ReadPng(file);
        EXPECT_TRUE(image.has_value());
        return image.value_or(RgbaImage{});
    }

    static Rgb At(const RgbaImage& image, glm::vec2 pixel) {
        // Fractions are cut off, so a position from ToPixel picks the pixel that contains it. The
        // position must lie inside the image.
        const std::uint8_t* p = image.Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        return {p[0], p[1], p[2]};
    }

    static RenderList EmptyFrame() {
        RenderList frame;
        frame.camera = TestCamera();
        return frame;
    }

    static inline SdlBackend* _backend = nullptr;
    Testing::TempFolder _dir{"window"};
};

TEST_F(WindowRenderTest, BoxesShowTheirColoursAndTheLabelItsText) {
    RenderList frame = EmptyFrame();
    frame.meshes.push_back(Instance(MeshKind::Box, {-1.3f, 0.0f, 0.0f}, 1.6f, Color::Rgb(0xE03030)));
    frame.meshes.push_back(Instance(MeshKind::Box, {1.3f, 0.0f, 0.0f}, 1.6f, Color::Rgb(0x3050E0)));
    const ScreenRect label{20.0f, 20.0f, 220.0f, 56.0f};
    frame.ui.push_back(QuadCommand(Quad(label, kPanel, 12.0f)));
    // Pushed after the panel so that the text is painted on top of it.
    frame.ui.push_back(TextCommand(label, "Tollbrook Post 123", FontFace::Title, 28.0f));

    const RgbaImage image = Render(frame);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // A box 1.6 wide centred at z = 0 has its front face at z = 0.8, so this point is on the face,
    // a little below its middle. It lands near pixel (109, 164), well under the label, which ends
    // at row 76.
    const Rgb red = At(image, ToPixel(frame.camera, {-1.3f, -0.2f, 0.8f}));
    EXPECT_GT(red.r, 90) << red;
    // Lighting changes the brightness of a face, so the test compares channels with one another
    // instead of expecting the exact colour.
    EXPECT_GT(red.r, 2 * red.g) << red;
    EXPECT_GT(red.r, 2 * red.b) << red;
    const Rgb blue = At(image, ToPixel(frame.camera, {1.3f, -0.2f, 0.8f}));
    EXPECT_GT(blue.b, 90) << blue;
    EXPECT_GT(blue.b, 2 * blue.r) << blue;
    // The bottom right corner is covered by neither box nor label, and the background is not lit,
    // so red must match exactly.
    EXPECT_EQ(At(image, {kWidth - 2.0f, kHeight - 2.0f}).r, ToRgb(kClear).r);
    EXPECT_TRUE(Near(At(image, {kWidth - 2.0f, kHeight - 2.0f}), ToRgb(kClear)));

    int inked = 0;
    int panel = 0;
    for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y) {
        for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x) {
            const Rgb c = At(image, {x, y});
            // The panel is nearly black, so a pixel bright in all three channels can only come
            // from the text.
            inked += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            panel += Near(c, ToRgb(kPanel)) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 150) << "the label shows no white text";
    // The label covers 220 x 56 = 12320 pixels; asking for about a third leaves room for the
    // letters, their soft edges and the rounded corners.
    EXPECT_GT(panel, 4000) << "the label's panel is missing";
}

// Starts inside out, so the first ink pixel sets all four sides. If there is none, right stays at
// -1, which callers test for.
struct InkBox {
    int left = 1 << 30;
    int right = -1;
    int top = 1 << 30;
    int bottom = -1;
};

// Where white text landed on the clear background.
InkBox FindInk(const RgbaImage& image) {
    InkBox ink;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.Pixel(x, y);
            // All three channels count: the clear colour's blue is 232 and would pass on its own,
            // but its red is only 143.
            if (p[0] > 230 && p[1] > 230 && p[2] > 230) {
                ink = {std::min(ink.left, x), std::max(ink.right, x), std::min(ink.top, y),
                       std::max(ink.bottom, y)};
            }
        }
    }
    return ink;
}

TEST_F(WindowRenderTest, TextSitsWhereItsAlignmentSaysAndCentredVertically) {
    // Spans columns 40 to 360 and rows 100 to 180, so centred text has its middle near (200, 140).
    const ScreenRect rect{40.0f, 100.0f, 320.0f, 80.0f};
    const struct {
        TextAlign align;
        const char* name;
    } cases[] = {{TextAlign::Left, "left"}, {TextAlign::Center, "centre"}, {TextAlign::Right, "right"}};
    for (const auto& c : cases) {
        RenderList frame = EmptyFrame();
        // No panel goes under the text, since FindInk expects the clear background.
        UiCommand text = TextCommand(rect, "Parcels 42", FontFace::Body, 32.0f);
        text.text.align = c.align;
        frame.ui.push_back(text);
        const InkBox ink = FindInk(Render(frame));
        // Stops here when nothing was drawn, because the sides would still hold their starting
        // values.
        ASSERT_GE(ink.right, 0) << c.name << ": no text drawn";
        const float middle = 0.5f * static_cast<float>(ink.left + ink.right);
        if (c.align == TextAlign::Left) {
            // A few pixels of slack allow for the blank margin that glyphs carry at their sides.
            EXPECT_NEAR(ink.left, rect.x, 4.0f) << c.name;
        } else if (c.align == TextAlign::Right) {
            EXPECT_NEAR(ink.right, rect.x + rect.width, 4.0f) << c.name;
        } else {
            EXPECT_NEAR(middle, rect.x + 0.5f * rect.width, 3.0f) << c.name;
        }
        // The looser limit is for height: the ink box depends on which letters rise or descend, so
        // it need not be centred exactly where the line is.
        EXPECT_NEAR(0.5f * static_cast<float>(ink.top + ink.bottom), rect.y + 0.5f * rect.height, 6.0f)
            << c.name;
        // Guards against a stray glyph or two that happen to sit in the right place.
        EXPECT_GT(ink.right - ink.left, 100) << c.name;
    }
}

TEST_F(WindowRenderTest, ContactShadowDarkensTheGroundBesideABox) {
    RenderList frame = EmptyFrame();
    // Looks down from above so the ground is visible. ToPixel reads the same view matrix, so its
    // positions stay correct.
    frame.camera.view =
        glm::lookAt(glm::vec3(0.0f, 5.0f, 5.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    MeshInstance ground = Instance(MeshKind::Plane, {0.0f, 0.0f, 0.0f}, 20.0f, Color::Rgb(0xD0D0D0));
    // Leaves the box's shadow as the only one in the picture.
    ground.castsShadow = false;
    frame.meshes.push_back(ground);
    // With edge 1 and its centre at 0.5, the box stands exactly on the ground and its side is at x
    // = 0.5.
    MeshInstance box = Instance(MeshKind::Box, {0.0f, 0.5f, 0.0f}, 1.0f, Color::Rgb(0xE03030));
    frame.meshes.push_back(box);

    // The sample is 0.08 beyond the box's side, close enough to fall into the contact shadow.
    const Rgb shadowed = At(Render(frame), ToPixel(frame.camera, {0.58f, 0.0f, 0.0f}));
    // Index 1 is the box, pushed after the ground; the list holds a copy, so changing the local
    // variable would do nothing. Drawing the same frame again with only this flag changed rules
    // out any other cause for the difference.
    frame.meshes[1].castsShadow = false;
    const Rgb plain = At(Render(frame), ToPixel(frame.camera, {0.58f, 0.0f, 0.0f}));
    EXPECT_LT(shadowed.g + 20, plain.g) << shadowed << " vs " << plain;
}

TEST_F(WindowRenderTest, FrontFacesSurviveCullingWithEitherHandedCameraAndMirroredInstances) {
    const glm::vec3 eye{0.0f, 6.0f, 4.0f};
    const float aspect = static_cast<float>(kWidth) / kHeight;
    // A left-handed view and a negative scale each reverse the order in which a triangle's corners
    // run on screen, and together they cancel out. The four cases cover each combination, so
    // culling that assumed one fixed order would lose the ground in some of them.
    const struct {
        const char* name;
        glm::mat4 view;
        glm::mat4 projection;
        float mirror;
    } cases[] = {
        {"right-handed", glm::lookAtRH(eye, glm::vec3(0.0f), {0, 1, 0}),
         glm::perspectiveRH(0.8f, aspect, 0.1f, 50.0f), 1},
        {"left-handed", glm::lookAtLH(eye, glm::vec3(0.0f), {0, 1, 0}),
         glm::perspectiveLH(0.8f, aspect, 0.1f, 50.0f), 1},
        {"right-handed, mirrored", glm::lookAtRH(eye, glm::vec3(0.0f), {0, 1, 0}),
         glm::perspectiveRH(0.8f, aspect, 0.1f, 50.0f), -1},
        {"left-handed, mirrored", glm::lookAtLH(eye, glm::vec3(0.0f), {0, 1, 0}),
         glm::perspectiveLH(0.8f, aspect, 0.1f, 50.0f), -1},
    };
    for (const auto& c : cases) {
        RenderList frame = EmptyFrame();
        frame.camera.view = c.view;
        frame.camera.projection = c.projection;
        MeshInstance ground = Instance(MeshKind::Plane, {0.0f, 0.0f, 0.0f}, 1.0f, Color::Rgb(0xD0D0D0));
        // A negative factor on x alone mirrors the mesh. The plane is flat, so its y scale does
        // not matter.
        ground.model = glm::scale(glm::mat4(1.0f), glm::vec3(20.0f * c.mirror, 1.0f, 20.0f));
        frame.meshes.push_back(ground);
        const Rgb centre = At(Render(frame), {kWidth / 2.0f, kHeight / 2.0f});
        EXPECT_FALSE(Near(centre, ToRgb(kClear), 12)) << c.name << ": the ground was culled";
        // The ground's own colour is 208 per channel; staying above 150 requires light on the
        // upper side, so the normals must also survive the mirroring.
        EXPECT_GT(centre.r, 150) << c.name << ": the ground is lit from below " << centre;
    }
}

// A quad with pixels that must show its colour and pixels that must still show the background.
struct ShapeCase {
    const char* name;
    UiQuad quad;
    std::vector<glm::vec2> painted;
    std::vector<glm::vec2> clear;
};

TEST_F(WindowRenderTest, QuadShapesCoverTheirPixels) {
    const Color green = Color::Rgb(0x20C040);
    const ScreenRect r{100.0f, 50.0f, 200.0f, 100.0f};
    // The quad spans columns 100 to 300 and rows 50 to 150, and samples sit a pixel or two from
    // the edges. With radius 30 the corner arc is centred at (130, 80), so (101, 51) is about 41
    // away and stays clear. A horizontal half ends at column 200, a vertical quarter grows from
    // the bottom and starts at row 125, and a radial quarter covers the part up and to the right
    // of the centre.
    const std::vector<ShapeCase> cases{
        {"square", Quad(r, green), {{101, 51}, {298, 148}}, {{98, 48}, {302, 152}}},
        {"rounded", Quad(r, green, 30.0f), {{200, 100}, {101, 100}, {130, 51}}, {{101, 51}, {298, 148}}},
        {"horizontal half", Quad(r, green, 0.0f, FillMethod::Horizontal, 0.5f), {{150, 100}}, {{250, 100}}},
        {"vertical quarter", Quad(r, green, 0.0f, FillMethod::Vertical, 0.25f), {{200, 140}}, {{200, 70}}},
        {"radial quarter",
         Quad(r, green, 0.0f, FillMethod::Radial, 0.25f),
         {{250, 70}},
         {{150, 130}, {250, 130}}},
        {"empty fill", Quad(r, green, 0.0f, FillMethod::Horizontal, 0.0f), {}, {{200, 100}, {101, 100}}},
    };
    for (const ShapeCase& shape : cases) {
        RenderList frame = EmptyFrame();
        frame.ui.push_back(QuadCommand(shape.quad));
        const RgbaImage image = Render(frame);
        for (glm::vec2 p : shape.painted) {
            EXPECT_TRUE(Near(At(image, p), ToRgb(green))) << shape.name << " at " << p.x << "," << p.y;
        }
        for (glm::vec2 p : shape.clear) {
            EXPECT_TRUE(Near(At(image, p), ToRgb(kClear))) << shape.name << " at " << p.x << "," << p.y;
        }
    }
}

TEST_F(WindowRenderTest, InstancingAndBatchingKeepDrawCallsFew) {
    RenderList frame = EmptyFrame();
    for (int i = 0; i < 300; ++i) {
        // Mixes 300 boxes here with 100 spheres below, 400 instances of two mesh kinds, so the
        // draw count shows whether they are grouped by kind.
        frame.meshes.push_back(Instance(MeshKind::Box, {i % 20 - 10.0f, 0.0f, -i / 20.0f}, 0.4f, Color{}));
    }
    for (int i = 0; i < 100; ++i) {
        frame.meshes.push_back(Instance(MeshKind::Sphere, {i % 10 - 5.0f, 1.0f, -i / 10.0f}, 0.4f, Color{}));
    }
    // Panels and labels alternate and overlap, each pair 5 pixels further on, so a single draw
    // call has to hold both kinds and still paint them in list order.
    for (int i = 0; i < 40; ++i) {
        const ScreenRect rect{5.0f * i, 5.0f * i, 80.0f, 20.0f};
        frame.ui.push_back(QuadCommand(Quad(rect, kPanel, 4.0f)));
        frame.ui.push_back(TextCommand(rect, "Office " + std::to_string(i), FontFace::Body, 14.0f));
    }
    _backend->Present(frame);
    // The figures describe the frame just presented, so they are read before anything else is
    // drawn.
    const RenderStats stats = _backend->LastStats();
    EXPECT_EQ(stats.instances, 400);
    EXPECT_EQ(stats.uiCommands, 80);
    EXPECT_EQ(stats.drawCalls, 4) << "one per mesh kind, one for the shadows, one for the interface";
}

TEST_F(WindowRenderTest, OverlayRunsThePanelButStaysOutOfScreenshots) {
    int panelCalls = 0;
    // The callback refers to a local variable, and the backend outlives this test, so it must be
    // taken off again before the test returns.
    _backend->SetOverlay([&panelCalls] { ++panelCalls; });
    _backend->SetOverlayVisible(true);
    const RgbaImage image = Render(EmptyFrame());
    _backend->SetOverlayVisible(false);
    _backend->SetOverlay(nullptr);
    // One presented frame runs the panel once; saving the screenshot does not run it again.
    EXPECT_EQ(panelCalls, 1);
    EXPECT_TRUE(Near(At(image, {20.0f, 20.0f}), ToRgb(kClear)));
}

TEST_F(WindowRenderTest, ScreenshotFailsWhereItCannotWrite) {
    _backend->Present(EmptyFrame());
    // The parent folder does not exist. The failure comes back as false, not as an exception.
    EXPECT_FALSE(_backend->SaveScreenshot(_dir.Path() / "missing-folder" / "frame.png"));
}

TEST_F(WindowRenderTest, DeviceDescribesTheDesktop) {
    IDevice& device = _backend->Device();
    EXPECT_EQ(device.OperatingSystem(), "Linux");
    EXPECT_EQ(device.Model(), "Desktop");
    EXPECT_EQ(device.ApplicationId(), "com.velmora.tollbrook");
    EXPECT_EQ(device.ScreenSize(), glm::ivec2(kWidth, kHeight));
    EXPECT_EQ(device.SafeInsets().top, 44.0f);
    EXPECT_EQ(device.SafeInsets().bottom, 34.0f);
    _backend->Haptics().Pulse(HapticStrength::Heavy);  // no controller: nothing happens
}

TEST_F(WindowRenderTest, PollWithoutInputLeavesThePointerUp) {
    PointerState pointer;
    AppEvents events;
    _backend->Poll(pointer, events);
    // A poll with no input must not invent a press, a release or a request to quit.
    EXPECT_FALSE(pointer.held || pointer.wentDown || pointer.wentUp);
    EXPECT_FALSE(events.quitRequested);
    EXPECT_GE(_backend->FrameSeconds(), 0.0);
}

TEST(WindowBackendSprites, SpritesDrawTheirImageAndMissingOnesAPlainQuad) {
    Testing::TempFolder sprites{"window"};
    // Sixteen pixels of four bytes, all zero at first; the loop then sets green to 200 and alpha
    // to 255 in each.
    RgbaImage greenTile{4, 4, std::vector<std::uint8_t>(64, 0)};
    for (size_t i = 0; i < greenTile.pixels.size(); i += 4) {
        greenTile.pixels[i + 1] = 200;
        greenTile.pixels[i + 3] = 255;
    }
    ASSERT_TRUE(WritePng(sprites.Path() / "tile.png", greenTile));
    // A real image one level above the sprites folder. If its name were followed the quad would
    // turn green, whereas a file that did not exist would look the same either way.
    ASSERT_TRUE(WritePng(sprites.Path().parent_path() / "outside.png", greenTile));
    SdlOptions options = TestOptions();
    options.spritesDir = sprites.Path();
    // Needs a backend of its own because the sprites folder is given at creation.
    auto backend = SdlBackend::Create(options);
    KeepGlDriverLoaded();

    RenderList frame;
    frame.camera = TestCamera();
    const Color red = Color::Rgb(0xFF0000);
    // The default colour leaves the image as it is, so the tile's own green is expected. The other
    // two quads are red, the colour they must show when no sprite is used.
    frame.ui.push_back(QuadCommand(Quad({0, 0, 100, 100}, Color{}, 0.0f, FillMethod::None, 1.0f, "tile")));
    frame.ui.push_back(
        QuadCommand(Quad({100, 0, 100, 100}, red, 0.0f, FillMethod::None, 1.0f, "no-such-sprite")));
    frame.ui.push_back(
        QuadCommand(Quad({200, 0, 100, 100}, red, 0.0f, FillMethod::None, 1.0f, "../outside")));
    backend->Present(frame);
    const std::filesystem::path shot = sprites.Path() / "shot.png";
    ASSERT_TRUE(backend->SaveScreenshot(shot));
    // This file lies outside the temporary folder, which therefore does not remove it.
    std::filesystem::remove(sprites.Path().parent_path() / "outside.png");
    const std::optional<RgbaImage> image = ReadPng(shot);
    ASSERT_TRUE(image.has_value());
    const auto at = [&](int x, int y) {
        const std::uint8_t* p = image->Pixel(x, y);
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(Near(at(50, 50), {0, 200, 0})) << at(50, 50);
    EXPECT_TRUE(Near(at(150, 50), ToRgb(red))) << at(150, 50);
    EXPECT_TRUE(Near(at(250, 50), ToRgb(red))) << "a name climbing out of the folder is refused";
}

// A box turned 45 degrees shows one flat face, so without multisampling every pixel is either
// the face or the clear colour; with it the slanted edges blend.
TEST(WindowBackendMultisampling, ForcedMultisamplingSmoothsEdgesAndSurvivesScreenshots) {
    Testing::TempFolder dir{"window"};
    for (const bool multisampled : {false, true}) {
        SdlOptions options = TestOptions();
        options.msaaOnSoftwareGl = multisampled;
        auto backend = SdlBackend::Create(options);
        KeepGlDriverLoaded();
        // Four samples when forced on, none otherwise, under the software GL these tests run on.
        EXPECT_EQ(backend->MultisampleCount(), multisampled ? 4 : 0);
        RenderList frame;
        frame.camera = TestCamera();
        MeshInstance box = Instance(MeshKind::Box, {0.0f, 0.0f, 0.0f}, 2.0f, Color::Rgb(0xE03030));
        box.model = glm::rotate(box.model, glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f));
        // A shadow would add shades that are neither face nor background and be counted as
        // blended.
        box.castsShadow = false;
        frame.meshes.push_back(box);
        backend->Present(frame);
        ASSERT_TRUE(backend->SaveScreenshot(dir.Path() / "edges.png"));
        const std::optional<RgbaImage> image = ReadPng(dir.Path() / "edges.png");
        ASSERT_TRUE(image.has_value());
        // The box is centred on the view, so the middle pixel gives the lit colour of its front
        // face.
        const std::uint8_t* centre = image->Pixel(kWidth / 2, kHeight / 2);
        const Rgb face{centre[0], centre[1], centre[2]};
        EXPECT_GT(face.r, 2 * face.g) << face;
        int blended = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::uint8_t* p = image->Pixel(x, y);
                const Rgb c{p[0], p[1], p[2]};
                // Counts pixels that match neither colour; the tolerance of 6 keeps tiny rounding
                // differences out.
                blended += Near(c, face, 6) || Near(c, ToRgb(kClear), 6) ? 0 : 1;
            }
        }
        if (multisampled) {
            // The front face reaches about 102 rows above and below the middle, so its four
            // slanted edges cross some 410 pixels; about half of them must be blended.
            EXPECT_GT(blended, 200);
        } else {
            EXPECT_EQ(blended, 0);
        }
    }
}

TEST(WindowBackendStart, NoUsableDisplayThrowsWithSdlsReason) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    // Has to be set before Create, since SDL picks its video driver when video starts.
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    try {
        SdlBackend::Create(TestOptions());
        ADD_FAILURE() << "a backend opened without a video driver";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot start SDL video"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("no-such-video-driver"), std::string::npos) << error.what();
    }
    // Only whether the variable existed is asked of the old pointer; its text comes from the copy.
    // One that was unset is removed again, not left empty, so later tests see the same
    // environment.
    if (previous != nullptr) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

TEST(WindowBackendMeshes, EveryMeshIsUnitSizedCentredAndWindsOutwards) {
    // Count closes the list of kinds, so a new kind placed before it is tested without a change
    // here.
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
        const MeshData mesh = BuildMesh(static_cast<MeshKind>(k));
        ASSERT_FALSE(mesh.indices.empty()) << "kind " << k;
        ASSERT_EQ(mesh.indices.size() % 3, 0u) << "kind " << k;
        // Bounds start inside out, so the first vertex replaces them.
        glm::vec3 low(1e9f);
        glm::vec3 high(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << "kind " << k;
        }
        for (std::uint16_t index : mesh.indices) {
            // An ASSERT, because the next loop uses these indices to reach into the vertices.
            ASSERT_LT(index, mesh.vertices.size()) << "kind " << k;
        }
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1). It must agree with the
            // vertex normals, and a triangle without area fails too, as its product is zero.
            const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            EXPECT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.0f)
                << "kind " << k << " triangle " << i / 3 << " winds inwards and would be culled";
        }
        // The plane has no thickness and lies at y = 0; the other kinds reach from -0.5 to 0.5 on
        // all three axes.
        const bool flat = static_cast<MeshKind>(k) == MeshKind::Plane;
        EXPECT_NEAR(high.x, 0.5f, 1e-4f) << "kind " << k;
        EXPECT_NEAR(low.x, -0.5f, 1e-4f) << "kind " << k;
        EXPECT_NEAR(high.y, flat ? 0.0f : 0.5f, 1e-4f) << "kind " << k;
        EXPECT_NEAR(low.y, flat ? 0.0f : -0.5f, 1e-4f) << "kind " << k;
        EXPECT_NEAR(high.z, 0.5f, 1e-4f) << "kind " << k;
        EXPECT_NEAR(low.z, -0.5f, 1e-4f) << "kind " << k;
    }
}

TEST(WindowBackendText, Utf8DecodesAndReplacesMalformedSequences) {
    // A malformed sequence gives one U+FFFD as a whole, up to the first byte that cannot continue
    // it, and that byte is then decoded afresh. The pair starting with C0 gives two because C0 is
    // rejected alone, which leaves AF as a stray. For a good one, E2 82 AC carries the bits 2, 02
    // and 2C, which join to 20AC.
    const struct {
        std::string text;
        std::u32string expected;
    } cases[] = {
        {"Post", U"Post"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC 5", U"\u20AC 5"},
        {"\xF0\x9F\x93\xA6", U"\U0001F4E6"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},  // overlong slash: the lead cannot lead
        {"\xE0\x80\xAF", U"\uFFFD"},    // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD"},    // a surrogate
        {"ab\xE2\x82", U"ab\uFFFD"},    // cut short at the end
        {"\xE2\x82x", U"\uFFFDx"},      // cut short by a plain byte
        {"\x80z", U"\uFFFDz"},          // a stray continuation byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.text), c.expected) << c.text;
    }
}

TEST(WindowBackendInput, PointerEdgesBelongToOnePoll) {
    PointerTracker pointer;
    pointer.BeginPoll();
    // Pressed and released within one poll: both edges must show although the pointer ends up, or
    // a quick tap would be lost.
    pointer.Press({10, 20});
    pointer.Release({12, 22});
    EXPECT_TRUE(pointer.State().wentDown && pointer.State().wentUp);
    EXPECT_FALSE(pointer.State().held);

    pointer.BeginPoll();
    pointer.Press({30, 40});
    pointer.Move({35, 45});
    EXPECT_TRUE(pointer.State().wentDown && pointer.State().held);
    // A new poll clears the edges but keeps the held state and the last position.
    pointer.BeginPoll();
    EXPECT_FALSE(pointer.State().wentDown);
    EXPECT_TRUE(pointer.State().held);
    EXPECT_EQ(pointer.State().position, glm::vec2(35, 45));
    pointer.Release({50, 60});
    // A second release in the same poll must not cancel the edge already reported.
    pointer.Release({51, 61});
    EXPECT_TRUE(pointer.State().wentUp);
    pointer.BeginPoll();
    pointer.Release({52, 62});
    EXPECT_FALSE(pointer.State().wentUp) << "a release without a press is no edge";
}

TEST(WindowBackendInput, PauseAndResumeReportTheNetChangeOfAPoll) {
    // EndPoll marks where one poll's worth of window events ends and the report is made.
    enum Step { Pause, Resume, EndPoll };
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool paused;
        bool resumed;
    } cases[] = {
        {"focus lost", {Pause, EndPoll}, true, false},
        {"focus lost and minimised", {Pause, Pause, EndPoll}, true, false},
        {"focus regained", {Pause, EndPoll, Resume, EndPoll}, false, true},
        {"first focus of a running app", {Resume, EndPoll}, false, false},
        {"away and back in one poll", {Pause, Resume, EndPoll}, true, true},
        {"back and away again in one poll", {Pause, EndPoll, Resume, Pause, EndPoll}, false, false},
        {"quiet poll while paused", {Pause, EndPoll, EndPoll}, false, false},
    };
    for (const auto& c : cases) {
        // A new lifecycle counts as running, which is why a first Resume reports nothing.
        AppLifecycle lifecycle;
        AppEvents events;
        for (Step step : c.steps) {
            if (step == Pause) {
                lifecycle.Pause();
            } else if (step == Resume) {
                lifecycle.Resume();
            } else {
                // Cleared before each report, so the checks see the last poll alone. Leaving and
                // returning within a poll sets both flags, while an app already paused that
                // returns and leaves again reports neither, as it ends where it began.
                events = AppEvents{};
                lifecycle.EndPoll(events);
            }
        }
        EXPECT_EQ(events.paused, c.paused) << c.name;
        EXPECT_EQ(events.resumed, c.resumed) << c.name;
    }
}

}  // namespace
}  // namespace Velmora::Platform
