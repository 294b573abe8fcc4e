#pragma once

#include <map>
#include <string>

#include "platform/Backend.h"

namespace Velmora::Platform {

// Sound through the page's Web Audio: one AudioContext, opened with the first sound, each clip
// synthesised once into an AudioBuffer, effects as one-shot sources and the music as a looping
// one. Browsers start a context suspended until the player's first tap, click or key; it is
// resumed on that gesture, suspended while the page is hidden and resumed when it comes back.
// Where the runtime has no Web Audio (node), everything stays silent.
class WebAudio final : public IAudio {
public:
    WebAudio() = default;
    ~WebAudio() override;
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    void Play(const SoundClip& clip, float volume) override;
    void PlayMusic(const SoundClip& clip, float volume) override;
    void StopMusic() override;

    // "closed" before the first sound, then the context's state ("suspended", "running") or
    // "unavailable".
    std::string State() const;
    int Played() const { return _played; }
    const std::string& Music() const { return _music; }

private:
    enum class DeviceState { Closed, Open, Failed };

    bool EnsureOpen();
    // The clip's buffer in the page, made the first time; false when it could not be made (then
    // the clip stays silent without being made again).
    bool Prepare(const SoundClip& clip);

    DeviceState _state = DeviceState::Closed;
    std::map<std::string, bool> _prepared;
    std::string _music;
    int _played = 0;
};

}  // namespace Velmora::Platform
