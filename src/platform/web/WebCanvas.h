#pragma once

#include <emscripten/html5.h>
#include <glm/glm.hpp>

namespace Velmora::Platform {

// The page's canvas with a WebGL 2 context. Its drawing buffer follows the canvas's CSS size
// times the device pixel ratio, so a phone's screen is drawn at its physical pixels.
class WebCanvas {
public:
    // Throws std::runtime_error when the browser gives no WebGL 2 context.
    explicit WebCanvas(const char* selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Resizes the drawing buffer to the canvas's current CSS size; true when the size changed.
    bool Fit();
    glm::ivec2 DrawableSize() const { return _size; }
    double PixelRatio() const { return _ratio; }
    // From CSS pixels relative to the canvas to physical pixels of the drawing buffer.
    glm::vec2 ToPixels(double cssX, double cssY) const;
    const char* Selector() const { return _selector; }

private:
    const char* _selector;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
    glm::ivec2 _size{0};
    glm::dvec2 _cssSize{0.0};
    double _ratio = 1.0;
};

}  // namespace Velmora::Platform
