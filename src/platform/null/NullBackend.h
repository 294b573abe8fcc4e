#pragma once

#include <deque>
#include <map>
#include <string>

#include "platform/Backend.h"

namespace Velmora::Platform {

// Counts pulses instead of vibrating, so tests can see them.
class NullHaptics : public IHaptics {
public:
    void Pulse(HapticStrength strength) override { ++_counts[strength]; }
    int Count(HapticStrength strength) const;
    int Total() const;

private:
    std::map<HapticStrength, int> _counts;
};

// Counts what would be heard instead of playing it, so tests and the simulator can see it. Clips
// are never synthesised here.
class NullAudio : public IAudio {
public:
    void Play(const SoundClip& clip, float volume) override;
    void PlayMusic(const SoundClip& clip, float volume) override;
    void StopMusic() override { _music.clear(); }

    int Count(const std::string& name) const;
    int Total() const { return _total; }
    // The name of the music playing; empty when none.
    const std::string& Music() const { return _music; }

private:
    std::map<std::string, int> _counts;
    int _total = 0;
    std::string _music;
};

class NullDevice : public IDevice {
public:
    std::string operatingSystem = "Linux";
    std::string model = "Desktop";
    std::string applicationId = "com.velmora.tollbrook";
    glm::ivec2 screenSize{1080, 1920};
    SafeArea safeArea;
    std::string advertisingId;  // empty, as on the desktop, unless a test sets one

    std::string OperatingSystem() const override { return operatingSystem; }
    std::string Model() const override { return model; }
    std::string ApplicationId() const override { return applicationId; }
    glm::ivec2 ScreenSize() const override { return screenSize; }
    SafeArea SafeInsets() const override { return safeArea; }
    std::string AdvertisingId() const override { return advertisingId; }
};

// The headless backend: a fixed frame time, a scripted pointer, nothing drawn. Every test and the
// simulator run on it, so a run is the same on every machine.
class NullBackend : public IBackend {
public:
    explicit NullBackend(double frameSeconds = 1.0 / 60.0) : _frameSeconds(frameSeconds) {}

    void SetFrameSeconds(double seconds) { _frameSeconds = seconds; }

    // Scripted pointer: each call queues what the next polled frame sees.
    void PointerDown(const glm::vec2& position);
    void PointerMove(const glm::vec2& position);
    void PointerUp(const glm::vec2& position);
    // A press and release at one point on two consecutive frames.
    void Tap(const glm::vec2& position);
    // A press and its release in one frame, as a quick click on a slow frame arrives.
    void TapInOneFrame(const glm::vec2& position);
    void QueuePause(bool paused);
    // Escape or Back on the next polled frame.
    void QueueBack();

    void Poll(PointerState& pointer, AppEvents& events) override;
    double FrameSeconds() override { return _frameSeconds; }
    void Present(const RenderList& frame) override;
    bool Draws() const override { return _draws; }
    void SetDraws(bool draws) { _draws = draws; }
    RenderStats LastStats() const override { return _stats; }
    bool SaveScreenshot(const std::filesystem::path& path) override;
    IHaptics& Haptics() override { return _haptics; }
    IAudio& Audio() override { return _audio; }
    IDevice& Device() override { return _device; }
    NullHaptics& Pulses() { return _haptics; }
    NullAudio& Sounds() { return _audio; }
    NullDevice& DeviceSettings() { return _device; }

private:
    struct Script {
        enum class Kind { Down, Move, Up, DownUp, Pause, Resume, Back } kind;
        glm::vec2 position{0.0f};
    };

    double _frameSeconds;
    std::deque<Script> _script;
    bool _held = false;
    glm::vec2 _position{0.0f};
    bool _draws = false;
    RenderStats _stats;
    NullHaptics _haptics;
    NullAudio _audio;
    NullDevice _device;
};

}  // namespace Velmora::Platform
