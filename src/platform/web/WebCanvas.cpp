/*
 * Creates the WebGL 2 context on the page's canvas and keeps the drawing buffer at the canvas's
 * CSS size times the device pixel ratio. Fit records the CSS size, ratio and buffer size together,
 * and ToPixels uses them to map points, so its answers are as fresh as the last Fit.
 */
#include "platform/web/WebCanvas.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <emscripten.h>
#include <spdlog/spdlog.h>

#include "platform/gl/Gl.h"

namespace Velmora::Platform {
namespace {

// Whether the browser draws WebGL in software (SwiftShader in a headless browser, llvmpipe): it
// pays for every sample, so the canvas then goes without multisampling, as the window backend does.
// A throwaway canvas asks, because a canvas keeps the attributes of its first context.
// clang-format off
EM_JS(int, SoftwareWebGl, (), {
    var gl = document.createElement("canvas").getContext("webgl2");
    if (!gl) return 0;
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(renderer) ? 1 : 0;
});
// clang-format on

}  // namespace

WebCanvas::WebCanvas(const char* selector) : _selector(selector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // Multisampling is fixed when the context is created, so the question must be settled before
    // that.
    attributes.antialias = SoftwareWebGl() != 0 ? EM_FALSE : EM_TRUE;
    if (attributes.antialias == EM_FALSE) {
        spdlog::info("software WebGL: drawing without multisampling");
    }
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    _context = emscripten_webgl_create_context(selector, &attributes);
    // Handles are positive and errors are not. Throwing here skips the destructor, so no failed
    // handle is destroyed.
    if (_context <= 0) {
        throw std::runtime_error("this browser gives no WebGL 2 context for " + std::string(selector) +
                                 " (error " + std::to_string(_context) + ")");
    }
    // GL calls act on the current context, so this comes before glGetString and before any GL
    // object is made.
    emscripten_webgl_make_context_current(_context);
    Fit();
    spdlog::info("WebGL 2: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                 reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

WebCanvas::~WebCanvas() {
    emscripten_webgl_destroy_context(_context);
}

bool WebCanvas::Fit() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(_selector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Rounded to the nearest pixel: 411 CSS px at ratio 2.625 is 1078.875, so 1079.
    const glm::ivec2 size{static_cast<int>(std::lround(cssWidth * ratio)),
                          static_cast<int>(std::lround(cssHeight * ratio))};
    // Stored before the early return, because the CSS size and ratio can change while the rounded
    // pixel size stays the same.
    _cssSize = {cssWidth, cssHeight};
    _ratio = ratio;
    // Setting a canvas's size clears its drawing buffer even when the value is unchanged, so an
    // equal size must stop here.
    if (size == _size) {
        return false;
    }
    _size = size;
    emscripten_set_canvas_element_size(_selector, size.x, size.y);
    spdlog::info("canvas {}x{} px ({}x{} CSS px at ratio {})", size.x, size.y, cssWidth, cssHeight, ratio);
    return true;
}

glm::vec2 WebCanvas::ToPixels(double cssX, double cssY) const {
    // Divides the rounded buffer size by the CSS size instead of using the ratio, so the far edge
    // of the canvas lands exactly on the buffer's edge: 411 maps to 1079. A canvas without a size
    // falls back to the ratio, which avoids dividing by zero.
    const glm::dvec2 scale =
        _cssSize.x > 0.0 && _cssSize.y > 0.0 ? glm::dvec2(_size) / _cssSize : glm::dvec2(_ratio);
    return glm::vec2(glm::dvec2(cssX, cssY) * scale);
}

}  // namespace Velmora::Platform
