#pragma once

#include <deque>
#include <filesystem>

#include "platform/Backend.h"

namespace Velmora::Platform {

// Any backend with a scripted pointer laid over it: everything goes to the wrapped backend, and
// queued pointer steps replace the pointer it polls, one step per frame. Between scripted
// presses the wrapped backend's own pointer shows through. Lets a test press buttons in a real
// window without the application knowing the window's toolkit.
class ScriptedPointerBackend : public IBackend {
public:
    explicit ScriptedPointerBackend(IBackend& wrapped) : _wrapped(wrapped) {}

    void PointerDown(const glm::vec2& position);
    void PointerMove(const glm::vec2& position);
    void PointerUp(const glm::vec2& position);
    // A press and release at one point on two consecutive frames.
    void Tap(const glm::vec2& position);
    // Steps not yet seen by a poll.
    bool Pending() const { return !_script.empty(); }

    void Poll(PointerState& pointer, AppEvents& events) override;
    // While a scripted press is held, a frame lasts at most a sixtieth of a second: a scripted tap
    // is as quick as a player's, however slowly a loaded machine draws the frame between.
    double FrameSeconds() override;
    void Present(const RenderList& frame) override { _wrapped.Present(frame); }
    bool Draws() const override { return _wrapped.Draws(); }
    glm::ivec2 ScreenSize() override { return _wrapped.ScreenSize(); }
    RenderStats LastStats() const override { return _wrapped.LastStats(); }
    bool SaveScreenshot(const std::filesystem::path& path) override { return _wrapped.SaveScreenshot(path); }
    IHaptics& Haptics() override { return _wrapped.Haptics(); }
    IAudio& Audio() override { return _wrapped.Audio(); }
    IDevice& Device() override { return _wrapped.Device(); }

private:
    struct Step {
        enum class Kind { Down, Move, Up } kind;
        glm::vec2 position{0.0f};
    };

    void Apply(const Step& step, PointerState& pointer);

    static constexpr double kHeldFrameSeconds = 1.0 / 60.0;

    IBackend& _wrapped;
    std::deque<Step> _script;
    bool _held = false;
    glm::vec2 _position{0.0f};
};

}  // namespace Velmora::Platform
