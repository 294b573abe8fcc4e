#pragma once

#include <string>

#include "platform/Backend.h"
#include "platform/web/WebCanvas.h"

namespace Velmora::Platform {

// The phone (or computer) the page runs on. The safe area is the page's CSS
// env(safe-area-inset-*) in physical pixels, plus the insets the page was asked to pretend (a
// notch on a desktop browser); it is read again whenever the canvas changes size.
class WebDevice final : public IDevice {
public:
    WebDevice(const WebCanvas& canvas, SafeArea extraCssInsets);

    std::string OperatingSystem() const override { return "Web"; }
    std::string Model() const override { return _model; }
    std::string ApplicationId() const override { return "com.velmora.tollbrook"; }
    glm::ivec2 ScreenSize() const override { return _canvas.DrawableSize(); }
    SafeArea SafeInsets() const override { return _insets; }

    void Refresh();

private:
    const WebCanvas& _canvas;
    SafeArea _extra;
    SafeArea _insets;
    std::string _model;
};

// CSS insets onto physical pixels at the given device pixel ratio.
SafeArea ToPhysicalInsets(const SafeArea& css, double pixelRatio);

}  // namespace Velmora::Platform
