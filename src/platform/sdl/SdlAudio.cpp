/*
 * Plays effects and one looping music clip through a mixer that is opened on a worker thread. The
 * first request starts the worker; later requests and the per-frame service call poll its future
 * and move the state to Open or Failed. While the state is Opening, the mixer pointer belongs to
 * the worker, so other code must not touch it before the future's result has been taken. Music is
 * remembered as a wish and started once the device is open.
 */
#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "platform/sdl/MixerLibrary.h"
#include "platform/sdl/WavFile.h"

namespace Velmora::Platform {
namespace {

// The one channel kept for the music loop; effects mix on the others.
constexpr int kMusicChannel = 0;
// One channel for music leaves 15 effects that can sound at once.
constexpr int kChannels = 16;

// Maps 0..1 to the mixer's integer scale, whose maximum is 128: 0.5 becomes 64, and 1.7 is clamped
// to 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}

bool OpenMixer(const MixerLibrary& mixer) {
    if (mixer.OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        return false;
    }
    mixer.AllocateChannels(kChannels);
    // Takes channel 0 out of the pool that PlayChannel(-1) picks from, so an effect cannot land on
    // the music's channel.
    mixer.ReserveChannels(1);
    return true;
}

// The first driver that opens a real device. SDL_AUDIODRIVER, when set, decides alone; otherwise
// the file writer and the dummy driver are skipped, so a machine without sound stays silent
// instead of writing a file or keeping a mixing thread busy for nothing.
bool OpenDevice(const MixerLibrary& mixer) {
    if (SDL_GetHint(SDL_HINT_AUDIODRIVER) != nullptr) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenMixer(mixer)) {
            return true;
        }
        spdlog::warn("no sound: the audio device did not open ({})", SDL_GetError());
        return false;
    }
    std::vector<std::string> drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string driver = SDL_GetAudioDriver(i);
        if (driver != "disk" && driver != "dummy") {
            drivers.push_back(driver);
        }
    }
    for (const std::string& driver : drivers) {
        // SDL reads this hint while initialising the audio subsystem, so it has to be set before
        // the call below.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (OpenMixer(mixer)) {
                spdlog::info("sound through {}", driver);
                return true;
            }
            // The subsystem must be shut down again, or the next SDL_InitSubSystem would only
            // raise its use count and stay with this driver.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    spdlog::warn("no sound: no audio device opened ({})", SDL_GetError());
    return false;
}

}  // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() {
    // Waits for a worker that is still running, since it writes to members of this object.
    if (_state == DeviceState::Opening) {
        _state = _opening.get() ? DeviceState::Open : DeviceState::Failed;
    }
    if (_state != DeviceState::Open) {
        return;
    }
    // Playback stops before the chunks it reads are freed, and the chunks go before the device
    // closes.
    _mixer->HaltChannel(-1);
    for (auto& [name, chunk] : _chunks) {
        _mixer->FreeChunk(chunk);
    }
    _mixer->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Does not block: the call that starts the worker will usually return false, and so do later ones
// until the future is ready.
bool SdlAudio::EnsureOpen() {
    if (_state == DeviceState::Closed) {
        _state = DeviceState::Opening;
        // The library is loaded on the worker too; it is read here only once the worker is done.
        _opening = std::async(std::launch::async, [this] {
            _mixer = MixerLibrary::Open();
            return _mixer != nullptr && OpenDevice(*_mixer);
        });
    }
    Service();
    return _state == DeviceState::Open;
}

// The zero timeout only polls. get() may be called once per future, which holds because the state
// leaves Opening in the same step.
void SdlAudio::Service() {
    if (_state != DeviceState::Opening ||
        _opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    _state = _opening.get() ? DeviceState::Open : DeviceState::Failed;
    StartMusic();
}

// Needs an open mixer. Clips are told apart by name alone, so two clips sharing a name share the
// first one's samples. A failed load is stored as nullptr, which spares synthesising and logging
// it again.
Mix_Chunk* SdlAudio::ChunkOf(const SoundClip& clip) {
    const auto found = _chunks.find(clip.name);
    if (found != _chunks.end()) {
        return found->second;
    }
    const std::vector<std::uint8_t> wav = WavFile::Mono16(clip.synthesize(), clip.sampleRate);
    // The final 1 makes the mixer close the SDL_RWops. The chunk has its own converted samples, so
    // wav may go when this function returns.
    Mix_Chunk* chunk = _mixer->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk == nullptr) {
        spdlog::warn("sound '{}' could not be prepared ({})", clip.name, SDL_GetError());
    }
    _chunks.emplace(clip.name, chunk);
    return chunk;
}

void SdlAudio::Play(const SoundClip& clip, float volume) {
    if (!EnsureOpen()) {
        return;
    }
    if (Mix_Chunk* chunk = ChunkOf(clip)) {
        // Yields -1 when no unreserved channel is free, and the effect is then dropped. The volume
        // can only be set afterwards, as the channel is not known earlier.
        const int channel = _mixer->PlayChannel(-1, chunk, 0);
        if (channel >= 0) {
            _mixer->Volume(channel, MixerVolume(volume));
        }
    }
}

void SdlAudio::PlayMusic(const SoundClip& clip, float volume) {
    if (_wantedMusic.name == clip.name) {
        return;
    }
    _wantedMusic = clip;
    _musicVolume = volume;
    if (EnsureOpen()) {
        StartMusic();
    }
}

// Reached from both Service and PlayMusic, possibly twice for one request; comparing the playing
// name with the wanted one keeps the loop from restarting.
void SdlAudio::StartMusic() {
    if (_state != DeviceState::Open || _wantedMusic.name.empty() || _music == _wantedMusic.name) {
        return;
    }
    if (Mix_Chunk* chunk = ChunkOf(_wantedMusic)) {
        _mixer->Volume(kMusicChannel, MixerVolume(_musicVolume));
        _mixer->PlayChannel(kMusicChannel, chunk, -1);
        _music = _wantedMusic.name;
    }
}

void SdlAudio::StopMusic() {
    if (_state == DeviceState::Open) {
        _mixer->HaltChannel(kMusicChannel);
    }
    _music.clear();
    // Clearing the wish also covers a stop during opening: Service then finds an empty name and
    // starts nothing.
    _wantedMusic = SoundClip{};
}

}  // namespace Velmora::Platform
