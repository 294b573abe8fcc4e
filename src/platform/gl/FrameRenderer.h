#pragma once

#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

#include "platform/RenderList.h"
#include "platform/gl/GlyphRasterizer.h"
#include "platform/gl/RgbaImage.h"
#include "platform/gl/SpriteCache.h"

namespace Velmora::Platform {

class FrameTarget;
class SceneRenderer;
class UiRenderer;

// Draws a whole frame with the context current: the scene, then the interface over it, into the
// (possibly multisampled) frame target that ends in the window's back buffer. The window and
// the browser backends share it; each brings its own faces and image reader.
class FrameRenderer {
public:
    FrameRenderer(int samples, std::unique_ptr<IGlyphRasterizer> faces,
                  const std::filesystem::path& spritesDir, ImageReader readImage);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    RenderStats Draw(const RenderList& frame, glm::ivec2 size);
    int Samples() const;

private:
    std::unique_ptr<FrameTarget> _target;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<UiRenderer> _ui;
};

// The back buffer as a top-down opaque image.
RgbaImage ReadBackBuffer(glm::ivec2 size);

}  // namespace Velmora::Platform
