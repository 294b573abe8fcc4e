#pragma once

#include "core/ISoundManager.h"
#include "platform/Backend.h"

namespace Velmora::Core {

// Every sound of the game, synthesised in code: the recipes live here, the samples are made by
// the audio backend on first use.
class GameSounds {
public:
    static Platform::SoundClip Clip(GameSound sound);
    // Loudness of each effect against the others (0 to 1).
    static float Volume(GameSound sound);
    // A quiet eight-second loop: four chords under a soft plucked arpeggio.
    static Platform::SoundClip Music();
};

}  // namespace Velmora::Core
