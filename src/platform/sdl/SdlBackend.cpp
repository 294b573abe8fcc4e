/*
 * Ties the window, renderer, overlay, input, haptics, audio and device information into one
 * backend. A poll drains SDL's event queue through overlay, haptics and input, in that order, and
 * ends with one pointer state and one set of application events. Presenting draws the frame, puts
 * the overlay on top, swaps, and keeps a copy of the frame so that a screenshot can redraw it
 * later.
 */
#include "platform/sdl/SdlBackend.h"

#include <spdlog/spdlog.h>

#include "platform/gl/FrameRenderer.h"
#include "platform/sdl/DevOverlay.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlHaptics.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"

namespace Velmora::Platform {
namespace {

// Needs a window that already exists, since only then is the kind of renderer known. A request for
// 4 samples on a software renderer becomes 0 unless the options insist.
int SamplesFor(const SdlWindow& window, const SdlOptions& options) {
    if (options.msaaSamples > 0 && window.SoftwareRenderer() && !options.msaaOnSoftwareGl) {
        spdlog::info("software rasteriser: drawing without multisampling");
        return 0;
    }
    return options.msaaSamples;
}

}  // namespace

// The constructor is private, so std::make_unique could not call it.
std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options) {
    return std::unique_ptr<SdlBackend>(new SdlBackend(options));
}

// Members are initialised in the order the header declares them, not the order written here. The
// others rely on _window coming first, as they take its handle, context or renderer kind.
SdlBackend::SdlBackend(const SdlOptions& options)
    : _window(std::make_unique<SdlWindow>(options)),
      _renderer(std::make_unique<FrameRenderer>(
          SamplesFor(*_window, options), std::make_unique<FontLibrary>(), options.spritesDir, ReadPng)),
      _overlay(std::make_unique<DevOverlay>(_window->Handle(), _window->Context())),
      _input(std::make_unique<SdlInput>(_window->Handle())),
      _haptics(std::make_unique<SdlHaptics>()),
      _audio(std::make_unique<SdlAudio>()),
      _device(std::make_unique<SdlDevice>(_window->Handle(), options.safeArea)),
      _lastCounter(SDL_GetPerformanceCounter()) {}

// Defaulted here because the header only forward-declares the parts, and unique_ptr needs their
// complete types to delete them.
SdlBackend::~SdlBackend() = default;

void SdlBackend::Poll(PointerState& pointer, AppEvents& events) {
    events = AppEvents{};
    _input->BeginPoll();
    _audio->Service();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The overlay gets the event before it is asked whether it takes the pointer, so its
        // answer can reflect this very event.
        _overlay->ProcessEvent(event);
        _haptics->HandleEvent(event);
        _input->Handle(event, _overlay->TakesPointer(), events);
    }
    _input->EndPoll(pointer, events);
    // Applied once after the queue is empty; two F1 presses in one poll cancel out in the flag.
    if (events.toggleDeveloperOverlay) {
        _overlay->SetVisible(!_overlay->Visible());
    }
}

// Time since the previous call, or since construction for the first one. A difference of
// 16,000,000 ticks at 1 GHz gives 0.016 s. Each call restarts the interval, so a second call
// within a frame would shorten the time reported to the overlay too.
double SdlBackend::FrameSeconds() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    _lastFrameSeconds =
        static_cast<double>(now - _lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    _lastCounter = now;
    return _lastFrameSeconds;
}

RenderStats SdlBackend::Draw(const RenderList& frame) {
    return _renderer->Draw(frame, _window->DrawableSize());
}

void SdlBackend::Present(const RenderList& frame) {
    // Taken before the overlay draws, so the overlay can show the figures of the frame beneath it.
    _stats = Draw(frame);
    _overlay->Draw(_stats, _lastFrameSeconds);
    _window->Swap();
    _lastFrame = frame;
    if (!_presented) {
        spdlog::info("first frame presented");  // start-up is timed to this line (bench/window.py)
        _presented = true;
    }
}

RenderStats SdlBackend::LastStats() const {
    return _stats;
}

// The last frame is drawn once more into the back buffer and read from there, which is exact
// and cheaper than copying every frame. The overlay is a tool and stays out of screenshots.
bool SdlBackend::SaveScreenshot(const std::filesystem::path& path) {
    // Without a presented frame, _lastFrame holds nothing to redraw.
    if (!_presented) {
        spdlog::error("no frame presented yet, so no screenshot for {}", path.string());
        return false;
    }
    // The statistics of this extra draw are discarded, so LastStats() still describes the
    // presented frame. There is no swap, so the window keeps showing what it did.
    Draw(_lastFrame);
    return WritePng(path, ReadBackBuffer(_window->DrawableSize()));
}

IHaptics& SdlBackend::Haptics() {
    return *_haptics;
}

IAudio& SdlBackend::Audio() {
    return *_audio;
}

IDevice& SdlBackend::Device() {
    return *_device;
}

void SdlBackend::SetOverlay(std::function<void()> drawPanel) {
    _overlay->SetPanel(std::move(drawPanel));
}

void SdlBackend::SetOverlayVisible(bool visible) {
    _overlay->SetVisible(visible);
}

bool SdlBackend::OverlayVisible() const {
    return _overlay->Visible();
}

int SdlBackend::MultisampleCount() const {
    return _renderer->Samples();
}

}  // namespace Velmora::Platform
