/*
 * Ties the page's canvas, renderer, input, audio, vibration and device data together behind the
 * backend interface and drives frames from the browser's animation loop. A frame polls first,
 * which fits the canvas and collects input, and Present then draws at the size that fit left
 * behind. The clock and the hidden handler share _restartClock, which keeps time spent in the
 * background out of the frame time.
 */
#include "platform/web/WebBackend.h"

#include <utility>

#include <emscripten.h>
#include <spdlog/spdlog.h>

#include "platform/gl/FrameRenderer.h"
#include "platform/web/StbFaces.h"
#include "platform/web/StbImage.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebInput.h"

namespace Velmora::Platform {
namespace {

constexpr const char* kCanvas = "#canvas";

void RunFrame(void* frame) {
    auto* callback = static_cast<std::function<bool()>*>(frame);
    // The loop is cancelled before the callback is deleted, because the loop holds the bare
    // pointer to it.
    if (!(*callback)()) {
        emscripten_cancel_main_loop();
        delete callback;
    }
}

}  // namespace

std::unique_ptr<WebBackend> WebBackend::Create(const WebOptions& options) {
    return std::unique_ptr<WebBackend>(new WebBackend(options));
}

// The browser multisamples the canvas itself, so the frame target draws straight into it.
WebBackend::WebBackend(const WebOptions& options)
    : _options(options),
      _canvas(std::make_unique<WebCanvas>(kCanvas)),
      _renderer(std::make_unique<FrameRenderer>(0, std::make_unique<StbFaces>(options.fontDirs),
                                                options.spritesDir, ReadImageFile)),
      _input(std::make_unique<WebInput>(*_canvas,
                                        [this] {
                                            // The handler may still be unset, since input starts
                                            // in this constructor. The flag is set after it runs:
                                            // a frame run inside the handler may call
                                            // FrameSeconds, which would use the flag up before the
                                            // page comes back.
                                            if (_hidden) {
                                                _hidden();
                                            }
                                            _restartClock = true;
                                        })),
      _haptics(std::make_unique<WebHaptics>()),
      _audio(std::make_unique<WebAudio>()),
      _device(std::make_unique<WebDevice>(*_canvas, options.extraCssInsets)),
      _lastMilliseconds(emscripten_get_now()) {}

WebBackend::~WebBackend() = default;

void WebBackend::Poll(PointerState& pointer, AppEvents& events) {
    events = AppEvents{};
    // The insets are in physical pixels of the canvas, so a new size calls for reading them again.
    if (_canvas->Fit()) {
        _device->Refresh();
    }
    // Browser events arrive between polls, so the span closed here is the one the previous Poll
    // opened.
    _input->EndPoll(pointer, events);
    _input->BeginPoll();
}

// The first frame after the page comes back starts the clock again: the time in the background
// is the offline time of the game, not one long frame.
double WebBackend::FrameSeconds() {
    constexpr double kFirstFrameBack = 1.0 / 60.0;
    const double now = emscripten_get_now();
    const double seconds = (now - _lastMilliseconds) / 1000.0;
    // Updated on every path, so the next difference covers one frame only.
    _lastMilliseconds = now;
    if (_options.fixedFrameSeconds > 0.0) {
        return _options.fixedFrameSeconds;
    }
    // Reads and clears the flag in one step: after 40 seconds in the background the first frame
    // reports 1/60 s, and the next one is measured again.
    return std::exchange(_restartClock, false) ? kFirstFrameBack : seconds;
}

void WebBackend::Present(const RenderList& frame) {
    _stats = _renderer->Draw(frame, _canvas->DrawableSize());
}

RenderStats WebBackend::LastStats() const {
    return _stats;
}

bool WebBackend::SaveScreenshot(const std::filesystem::path& path) {
    spdlog::error("no screenshot for {}: in a browser, the browser takes screenshots of the page",
                  path.string());
    return false;
}

IHaptics& WebBackend::Haptics() {
    return *_haptics;
}

IAudio& WebBackend::Audio() {
    return *_audio;
}

IDevice& WebBackend::Device() {
    return *_device;
}

void WebBackend::SetHiddenHandler(std::function<void()> handler) {
    _hidden = std::move(handler);
}

void WebBackend::Press(glm::vec2 cssPoint) {
    _input->Press(cssPoint);
}

void WebBackend::Release(glm::vec2 cssPoint) {
    _input->Release(cssPoint);
}

double WebBackend::PixelRatio() const {
    return _canvas->PixelRatio();
}

void WebBackend::RunEveryFrame(std::function<bool()> frame) {
    // A rate of 0 means the browser's own animation frames. EM_FALSE makes this call return at
    // once, so the callback lives on the heap, where it outlasts the caller; RunFrame deletes it
    // when it returns false.
    emscripten_set_main_loop_arg(RunFrame, new std::function<bool()>(std::move(frame)), 0, EM_FALSE);
}

}  // namespace Velmora::Platform
