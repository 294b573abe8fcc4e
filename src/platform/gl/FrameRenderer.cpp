/*
 * Draws a frame in a fixed order: bind the target, draw or clear the scene, draw the interface
 * over it, then resolve into the window's back buffer. The target and interface renderer exist
 * from construction, while the scene renderer comes later and then stays. A separate function
 * reads the back buffer into an image.
 */
#include "platform/gl/FrameRenderer.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gl/FrameTarget.h"
#include "platform/gl/Gl.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiRenderer.h"

namespace Velmora::Platform {

FrameRenderer::FrameRenderer(int samples, std::unique_ptr<IGlyphRasterizer> faces,
                             const std::filesystem::path& spritesDir, ImageReader readImage)
    : _target(std::make_unique<FrameTarget>(samples)),
      _ui(std::make_unique<UiRenderer>(std::move(faces), spritesDir, std::move(readImage))) {}

// Defined here because the unique_ptr members need the complete types that the header only forward
// declares.
FrameRenderer::~FrameRenderer() = default;

RenderStats FrameRenderer::Draw(const RenderList& frame, glm::ivec2 size) {
    _target->Begin(size);
    // The scene's programs and meshes are made with the first frame that shows meshes: the first
    // frames (the loading screen) show none, and the window opens sooner without them.
    if (_scene == nullptr && !frame.meshes.empty()) {
        _scene = std::make_unique<SceneRenderer>();
    }
    RenderStats stats;
    // Once made, the scene renderer also handles frames without meshes; before that, clearing is
    // all the scene needs.
    if (_scene != nullptr) {
        stats = _scene->Draw(frame);
    } else {
        SceneRenderer::Clear(frame.camera.clear);
    }
    stats.drawCalls += _ui->Draw(frame.ui, size);
    // Must follow both passes, since a multisampled frame reaches the window only through this
    // copy.
    _target->Resolve();
    stats.uiCommands = static_cast<int>(frame.ui.size());
    return stats;
}

int FrameRenderer::Samples() const {
    return _target->Samples();
}

RgbaImage ReadBackBuffer(glm::ivec2 size) {
    RgbaImage image{size.x, size.y, std::vector<std::uint8_t>(static_cast<size_t>(size.x) * size.y * 4)};
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL_BACK belongs to the window's framebuffer, so that one must be bound for reading, as
    // Resolve leaves it after a multisampled frame.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(size.x) * 4;
    // GL returns the bottom row first: at height 3, output row 0 comes from row 2.
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(&bottomUp[static_cast<size_t>(size.y - 1 - y) * row], row,
                    &image.pixels[static_cast<size_t>(y) * row]);
    }
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

}  // namespace Velmora::Platform
