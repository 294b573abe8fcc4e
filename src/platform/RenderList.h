#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Velmora::Platform {

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    static constexpr Color Rgb(std::uint32_t hex, float alpha = 1.0f) {
        return Color{((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// The primitive meshes every backend can draw. Each is unit-sized and centred on the origin
// (a box spans -0.5..0.5 on every axis; a plane lies in XZ; a cone and a wedge point up +Y).
enum class MeshKind : std::uint8_t { Box, RoundedBox, Cylinder, Cone, Sphere, Plane, Wedge, Count };

struct MeshInstance {
    MeshKind mesh = MeshKind::Box;
    glm::mat4 model{1.0f};
    Color color;
    Color emission{0.0f, 0.0f, 0.0f, 0.0f};
    bool castsShadow = true;
};

struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    Color clear = Color::Rgb(0x8FC7E8);
};

struct DirectionalLight {
    glm::vec3 direction{-0.4f, -1.0f, 0.3f};  // towards which the light travels
    Color color{1.0f, 0.97f, 0.9f, 1.0f};
    float intensity = 0.85f;
    Color ambient{0.45f, 0.48f, 0.55f, 1.0f};
};

// Screen rectangles are in physical pixels, origin at the top-left corner, y down.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial };
enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class FontFace : std::uint8_t { Body, Title };

struct UiQuad {
    ScreenRect rect;
    Color color;
    float cornerRadius = 0.0f;  // pixels
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    std::string sprite;  // optional image name from the data folder's sprites; empty draws a plain quad
    float turn = 0.0f;   // radians, counter-clockwise on screen about the rectangle's centre
};

struct UiText {
    ScreenRect rect;
    std::string text;  // UTF-8
    FontFace face = FontFace::Body;
    float sizePx = 24.0f;
    Color color;
    TextAlign align = TextAlign::Center;
};

// One interface draw command; commands are drawn in list order (back to front).
struct UiCommand {
    enum class Kind : std::uint8_t { Quad, Text } kind = Kind::Quad;
    UiQuad quad;
    UiText text;
};

// Everything one frame shows. The engine fills it from the world; a backend only draws it.
struct RenderList {
    CameraView camera;
    DirectionalLight light;
    std::vector<MeshInstance> meshes;
    std::vector<UiCommand> ui;

    void Clear() {
        meshes.clear();
        ui.clear();
    }
};

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int uiCommands = 0;
};

}  // namespace Velmora::Platform
