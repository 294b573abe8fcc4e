/*
 * Resolves the SDL2_mixer functions at run time into a table of pointers, handed out only when all
 * of them were found.
 */
#include "platform/sdl/MixerLibrary.h"

#include "platform/SharedLibrary.h"

namespace Velmora::Platform {

std::unique_ptr<MixerLibrary> MixerLibrary::Open() {
    const SharedLibrary library("libSDL2_mixer-2.0.so.0", "no sound");
    if (!library.Loaded()) {
        return nullptr;
    }
    std::unique_ptr<MixerLibrary> mixer(new MixerLibrary);
    // The chain stops at the first symbol that fails to bind; the partly filled table is then
    // destroyed and the caller gets nullptr, so a non-null result has no null pointers to check
    // for.
    const bool bound = library.Bind("Mix_OpenAudio", mixer->OpenAudio) &&
                       library.Bind("Mix_CloseAudio", mixer->CloseAudio) &&
                       library.Bind("Mix_AllocateChannels", mixer->AllocateChannels) &&
                       library.Bind("Mix_ReserveChannels", mixer->ReserveChannels) &&
                       library.Bind("Mix_LoadWAV_RW", mixer->LoadWAV_RW) &&
                       library.Bind("Mix_FreeChunk", mixer->FreeChunk) &&
                       library.Bind("Mix_PlayChannel", mixer->PlayChannel) &&
                       library.Bind("Mix_Volume", mixer->Volume) &&
                       library.Bind("Mix_HaltChannel", mixer->HaltChannel);
    return bound ? std::move(mixer) : nullptr;
}

}  // namespace Velmora::Platform
