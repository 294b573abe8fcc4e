/*
 * Reports the browser's user agent as the model and the safe area in physical pixels. Refresh
 * reads the page's insets, adds the extra ones and scales the sum by the canvas's ratio, so the
 * canvas must be fitted first and must outlive this object.
 */
#include "platform/web/WebDevice.h"

#include <cmath>
#include <cstdlib>

#include <emscripten.h>

namespace Velmora::Platform {
namespace {

// A hidden probe padded by the insets; its computed padding is the insets in CSS pixels.
// clang-format off
EM_JS(void, ReadCssInsets, (float* out), {
    var probe = document.getElementById("tollbrook-safe-area");
    if (!probe) {
        // Made once and found by its id on later reads. Each inset falls back to 0px where the
        // browser defines none.
        probe = document.createElement("div");
        probe.id = "tollbrook-safe-area";
        probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;left:0;top:0;" +
            "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) " +
            "env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    HEAPF32[(out >> 2) + 0] = parseFloat(style.paddingLeft) || 0;
    HEAPF32[(out >> 2) + 1] = parseFloat(style.paddingTop) || 0;
    HEAPF32[(out >> 2) + 2] = parseFloat(style.paddingRight) || 0;
    HEAPF32[(out >> 2) + 3] = parseFloat(style.paddingBottom) || 0;
});
// clang-format on

// clang-format off
EM_JS(char*, UserAgent, (), {
    var text = navigator.userAgent || "Browser";
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

}  // namespace

SafeArea ToPhysicalInsets(const SafeArea& css, double pixelRatio) {
    const auto scale = [pixelRatio](float value) {
        // Whole pixels, halves away from zero: 44 CSS px at ratio 2.625 is 115.5, so 116.
        return static_cast<float>(std::round(static_cast<double>(value) * pixelRatio));
    };
    return {scale(css.left), scale(css.top), scale(css.right), scale(css.bottom)};
}

WebDevice::WebDevice(const WebCanvas& canvas, SafeArea extraCssInsets)
    : _canvas(canvas), _extra(extraCssInsets) {
    char* agent = UserAgent();
    _model = agent;
    // UserAgent allocates its text with malloc; _model has its own copy by now.
    std::free(agent);
    Refresh();
}

void WebDevice::Refresh() {
    // Left, top, right, bottom: the order ReadCssInsets writes and SafeArea is filled in.
    float css[4] = {};
    ReadCssInsets(css);
    // The extra insets are CSS pixels too, so they are added before scaling.
    _insets = ToPhysicalInsets(
        {css[0] + _extra.left, css[1] + _extra.top, css[2] + _extra.right, css[3] + _extra.bottom},
        _canvas.PixelRatio());
}

}  // namespace Velmora::Platform
