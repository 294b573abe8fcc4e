#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/Backend.h"

struct Mix_Chunk;

namespace Velmora::Platform {

struct MixerLibrary;

// Sound through SDL2_mixer. Nothing is opened, the library included, until the first sound, and
// then on a worker thread: a sound server can take seconds to answer, and no frame may wait for
// it (a click is a press and release within 0.2 s of game time). Effects asked for while the
// device opens are dropped; the music starts once it is open. A machine without a real audio
// device (the file and dummy drivers do not count) logs once and stays silent. Each clip is
// synthesised and converted to the device's format the first time it plays, then kept.
class SdlAudio final : public IAudio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(const SoundClip& clip, float volume) override;
    void PlayMusic(const SoundClip& clip, float volume) override;
    void StopMusic() override;
    // Once per frame: finishes opening the device and starts music that waited for it.
    void Service();

private:
    enum class DeviceState { Closed, Opening, Open, Failed };

    bool EnsureOpen();
    void StartMusic();
    Mix_Chunk* ChunkOf(const SoundClip& clip);

    DeviceState _state = DeviceState::Closed;
    std::unique_ptr<MixerLibrary> _mixer;
    std::future<bool> _opening;
    SoundClip _wantedMusic;
    float _musicVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::string _music;
};

}  // namespace Velmora::Platform
