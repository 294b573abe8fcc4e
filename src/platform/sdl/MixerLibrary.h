#pragma once

#include <memory>

#include <SDL_mixer.h>

namespace Velmora::Platform {

// SDL2_mixer, opened with dlopen when the first sound is played, so a run that plays none never
// loads it nor the codec and sound-server libraries it brings. The header gives the types; the
// calls go through these pointers.
struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int channels) = nullptr;
    int (*ReserveChannels)(int channels) = nullptr;
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int freeSource) = nullptr;
    void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
    int (*PlayChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;

    // Loads the library; empty (with a log line) when it or one of these functions is missing.
    static std::unique_ptr<MixerLibrary> Open();

private:
    MixerLibrary() = default;
};

}  // namespace Velmora::Platform
