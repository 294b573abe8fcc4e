#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Backend.h"
#include "platform/sdl/SdlOptions.h"

namespace Velmora::Platform {

class DevOverlay;
class FrameRenderer;
class SdlAudio;
class SdlDevice;
class SdlHaptics;
class SdlInput;
class SdlWindow;

// The window backend: an SDL window with an OpenGL 3.3 core context, the instanced mesh
// renderer, the interface renderer with its text atlas, and the developer overlay. This header
// stays free of SDL and GL so the application can create the backend.
class SdlBackend final : public IBackend {
public:
    // Throws std::runtime_error when there is no display or no OpenGL 3.3.
    static std::unique_ptr<SdlBackend> Create(const SdlOptions& options);
    ~SdlBackend() override;

    void Poll(PointerState& pointer, AppEvents& events) override;
    double FrameSeconds() override;
    void Present(const RenderList& frame) override;
    RenderStats LastStats() const override;
    bool SaveScreenshot(const std::filesystem::path& path) override;
    IHaptics& Haptics() override;
    IAudio& Audio() override;
    IDevice& Device() override;

    // The panel issues Dear ImGui calls each frame the overlay is visible.
    void SetOverlay(std::function<void()> drawPanel);
    void SetOverlayVisible(bool visible);
    bool OverlayVisible() const;
    int MultisampleCount() const;

private:
    explicit SdlBackend(const SdlOptions& options);
    RenderStats Draw(const RenderList& frame);

    // Declared first so the GL context outlives every GL object below.
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<FrameRenderer> _renderer;
    std::unique_ptr<DevOverlay> _overlay;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<SdlHaptics> _haptics;
    std::unique_ptr<SdlAudio> _audio;
    std::unique_ptr<SdlDevice> _device;
    std::uint64_t _lastCounter = 0;
    double _lastFrameSeconds = 0.0;
    RenderStats _stats;
    RenderList _lastFrame;
    bool _presented = false;
};

}  // namespace Velmora::Platform
