#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"

namespace Velmora::Platform {

// The pointer as one frame sees it; touches map to it.
struct PointerState {
    bool wentDown = false;
    bool wentUp = false;
    bool held = false;
    glm::vec2 position{0.0f};  // physical pixels, origin top-left
};

// What happened to the application since the last poll.
struct AppEvents {
    bool quitRequested = false;
    bool paused = false;   // focus lost or minimised
    bool resumed = false;  // focus regained or restored
    bool toggleDeveloperOverlay = false;
    bool backRequested = false;  // Escape, or a phone's Back
};

enum class HapticStrength { Light, Medium, Heavy };

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Pulse(HapticStrength strength) = 0;
};

// A short mono sound made by the game. Its samples are made the first time a backend that plays
// sound needs them (never on a silent backend), so a game defines every sound without cost.
struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    std::function<std::vector<std::int16_t>()> synthesize;
};

// Sound effects over one looping music track. The device opens with the first sound.
class IAudio {
public:
    virtual ~IAudio() = default;
    // Plays the clip once at volume (0 to 1), over whatever already plays.
    virtual void Play(const SoundClip& clip, float volume) = 0;
    // Loops the clip as music until StopMusic; the music already playing goes on untouched.
    virtual void PlayMusic(const SoundClip& clip, float volume) = 0;
    virtual void StopMusic() = 0;
};

struct SafeArea {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;  // insets in physical pixels
};

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string OperatingSystem() const = 0;
    virtual std::string Model() const = 0;
    virtual std::string ApplicationId() const = 0;
    virtual glm::ivec2 ScreenSize() const = 0;
    virtual SafeArea SafeInsets() const = 0;
    // The platform's advertising identifier; empty where the game does not track (the desktop).
    virtual std::string AdvertisingId() const { return {}; }
};

// A backend drives the frame: it samples input, says how much real time passed and draws the
// render list. The null backend does all of this deterministically and draws nothing.
class IBackend {
public:
    virtual ~IBackend() = default;
    virtual void Poll(PointerState& pointer, AppEvents& events) = 0;
    // Real seconds since the previous call; the null backend returns its fixed frame time.
    virtual double FrameSeconds() = 0;
    virtual void Present(const RenderList& frame) = 0;
    // False for a backend that shows nothing: the world then skips building the render list.
    virtual bool Draws() const { return true; }
    // Screen size in physical pixels.
    virtual glm::ivec2 ScreenSize() { return Device().ScreenSize(); }
    virtual RenderStats LastStats() const = 0;
    // Writes the last presented frame as a PNG; false (with a log line) when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& path) = 0;
    virtual IHaptics& Haptics() = 0;
    virtual IAudio& Audio() = 0;
    virtual IDevice& Device() = 0;
};

}  // namespace Velmora::Platform
