#pragma once

#include <array>

#include "core/ISoundManager.h"
#include "platform/Backend.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Button;
class View;
}  // namespace Velmora::Platform

namespace Velmora::Core {

class StoredValuesOfCore;

// Plays the game's sounds through the platform's audio, unless the player switched sound off
// ("SoundEnabled"), and loops the music while "MusicEnabled" (both read true until written). A
// press on a button ticks, unless something else sounds in that frame; windows sound as they
// open and close. Coin arrivals are rate-limited so a stream of coins does not roar. The music
// waits for the player's first press, as phones and browsers want it.
class SoundManager : public Platform::Component, public ISoundManager {
public:
    static constexpr const char* SoundEnabledKey = "SoundEnabled";
    static constexpr const char* MusicEnabledKey = "MusicEnabled";
    // Shortest time between two coin-arrival sounds, in seconds.
    static constexpr double kCoinArrivalInterval = 0.09;

    void Inject(Platform::Container& container) override;
    void Play(GameSound sound) override;
    void ApplySettings() override;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    static constexpr std::size_t kSounds = static_cast<std::size_t>(GameSound::WindowClose) + 1;

    void OnButtonClick(Platform::Button& button);
    void OnViewShown(Platform::View& view);
    void OnViewHidden(Platform::View& view);
    bool SoundEnabled() const;

    Platform::Ref<StoredValuesOfCore> _storedValuesOfCore;
    std::array<Platform::SoundClip, kSounds> _clips;
    Platform::SoundClip _music;
    bool _clipsMade = false;
    bool _pressed = false;
    bool _tapPending = false;
    bool _playedThisFrame = false;
    double _lastCoinArrival = -1e9;
};

}  // namespace Velmora::Core
