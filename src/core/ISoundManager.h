#pragma once

namespace Velmora::Core {

// The game's sound effects, one per kind of moment.
enum class GameSound {
    Tap,
    Purchase,
    NotEnoughCoins,
    CoinArrival,
    TruckDeparture,
    LevelUp,
    GoldenParcelTap,
    WindowOpen,
    WindowClose,
};

// Sound effects and the music loop, obeying the player's sound and music switches.
class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    virtual void Play(GameSound sound) = 0;
    // Applies the stored switches at once (the music starts or stops).
    virtual void ApplySettings() = 0;
};

}  // namespace Velmora::Core
