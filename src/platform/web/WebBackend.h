#pragma once

#include <functional>
#include <memory>

#include "platform/Backend.h"
#include "platform/web/WebOptions.h"

namespace Velmora::Platform {

class FrameRenderer;
class WebAudio;
class WebCanvas;
class WebDevice;
class WebHaptics;
class WebInput;

// The browser backend: the page's canvas with WebGL 2, the shared GL renderer with text from
// stb_truetype, touch and mouse as the pointer, vibration, Web Audio, and the page's visibility
// as pause and resume. This header stays free of emscripten so the application can create the backend.
class WebBackend final : public IBackend {
public:
    // Throws std::runtime_error when the page has no canvas or the browser no WebGL 2.
    static std::unique_ptr<WebBackend> Create(const WebOptions& options);
    ~WebBackend() override;

    void Poll(PointerState& pointer, AppEvents& events) override;
    double FrameSeconds() override;
    void Present(const RenderList& frame) override;
    RenderStats LastStats() const override;
    // The browser takes screenshots of the page; this backend writes none.
    bool SaveScreenshot(const std::filesystem::path& path) override;
    IHaptics& Haptics() override;
    IAudio& Audio() override;
    IDevice& Device() override;

    // Runs when the page goes to the background, inside the browser's event: the place to run one
    // more frame, which sees the pause and saves, before the browser stops the page.
    void SetHiddenHandler(std::function<void()> handler);
    // A scripted press and release at a point of the canvas in CSS pixels, seen by the next poll.
    void Press(glm::vec2 cssPoint);
    void Release(glm::vec2 cssPoint);
    double PixelRatio() const;
    const WebAudio& Sound() const { return *_audio; }

    // Calls `frame` once per animation frame of the page until it returns false.
    static void RunEveryFrame(std::function<bool()> frame);

private:
    explicit WebBackend(const WebOptions& options);

    WebOptions _options;
    std::function<void()> _hidden;
    // Declared first so the GL context outlives every GL object below.
    std::unique_ptr<WebCanvas> _canvas;
    std::unique_ptr<FrameRenderer> _renderer;
    std::unique_ptr<WebInput> _input;
    std::unique_ptr<WebHaptics> _haptics;
    std::unique_ptr<WebAudio> _audio;
    std::unique_ptr<WebDevice> _device;
    double _lastMilliseconds = 0.0;
    bool _restartClock = false;
    RenderStats _stats;
};

}  // namespace Velmora::Platform
