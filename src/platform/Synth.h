#pragma once

#include <cstdint>
#include <vector>

namespace Velmora::Platform {

// A small additive synthesiser for sound effects and loops made in code: notes and noise bursts
// are mixed into a float buffer, which becomes 16-bit samples at the end.
class Synth {
public:
    enum class Wave { Sine, Triangle, Square };

    // A note: frequency glides from `from` to `to` Hz; the attack rises linearly, then the
    // amplitude decays exponentially with `decay` (1/s) until the note's end, which fades in 5 ms.
    struct Note {
        float start = 0.0f;
        float duration = 0.1f;
        float from = 440.0f;
        float to = 440.0f;
        float amplitude = 0.3f;
        float attack = 0.005f;
        float decay = 8.0f;
        Wave wave = Wave::Sine;
    };

    Synth(int sampleRate, float seconds);

    void Add(const Note& note);
    // Filtered noise (a one-pole low-pass at `brightness` 0..1), with the note's envelope.
    void Noise(float start, float duration, float amplitude, float decay, float brightness,
               std::uint32_t seed);

    // The mix, scaled down only where it would clip.
    std::vector<std::int16_t> Pcm() const;
    int SampleRate() const { return _sampleRate; }

private:
    float Envelope(float t, float duration, float attack, float decay) const;

    int _sampleRate;
    std::vector<float> _mix;
};

}  // namespace Velmora::Platform
