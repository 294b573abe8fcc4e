/*
 * Mixes notes and noise into one float buffer and turns it into 16-bit samples. Add and Noise sum
 * into _mix, so sounds may overlap and their calls may come in any order, apart from float
 * rounding. Both shape their samples with Envelope and drop what runs past the buffer's end. Pcm
 * only reads the mix, so more can be added after it.
 */
#include "platform/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Velmora::Platform {
namespace {

constexpr float kEdgeFade = 0.005f;

// Only the fraction of the phase counts, so 2.25 gives the same sample as 0.25. The triangle
// starts at its top: 1 at cycle 0, -1 at 0.5.
float WaveAt(Synth::Wave wave, float phase) {
    const float cycle = phase - std::floor(phase);
    switch (wave) {
        case Synth::Wave::Sine:
            return std::sin(2.0f * std::numbers::pi_v<float> * cycle);
        case Synth::Wave::Triangle:
            return 4.0f * std::abs(cycle - 0.5f) - 1.0f;
        case Synth::Wave::Square:
            // Softened: a hard square buzzes on small phone speakers.
            return std::tanh(4.0f * std::sin(2.0f * std::numbers::pi_v<float> * cycle)) * 0.6f;
    }
    return 0.0f;
}

}  // namespace

Synth::Synth(int sampleRate, float seconds)
    : _sampleRate(sampleRate), _mix(static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate), 0.0f) {}

float Synth::Envelope(float t, float duration, float attack, float decay) const {
    const float rise = attack > 0.0f ? std::min(1.0f, t / attack) : 1.0f;
    const float fall = std::exp(-decay * std::max(0.0f, t - attack));
    // Reaches zero at the note's end to avoid a click: 2.5 ms before it, the factor is 0.5.
    const float edge = std::min(1.0f, (duration - t) / kEdgeFade);
    return rise * fall * std::max(0.0f, edge);
}

void Synth::Add(const Note& note) {
    const auto first = static_cast<std::size_t>(note.start * _sampleRate);
    const auto count = static_cast<std::size_t>(note.duration * _sampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < _mix.size(); ++i) {
        const float t = static_cast<float>(i) / _sampleRate;
        const float frequency = note.from + (note.to - note.from) * (t / note.duration);
        // Summed step by step, because frequency times t would give the wrong pitch while the
        // frequency glides.
        phase += frequency / _sampleRate;
        _mix[first + i] += note.amplitude * Envelope(t, note.duration, note.attack, note.decay) *
                           WaveAt(note.wave, static_cast<float>(phase));
    }
}

void Synth::Noise(float start, float duration, float amplitude, float decay, float brightness,
                  std::uint32_t seed) {
    const auto first = static_cast<std::size_t>(start * _sampleRate);
    const auto count = static_cast<std::size_t>(duration * _sampleRate);
    // Xorshift never leaves zero, so a zero seed would give a constant in place of noise.
    std::uint32_t state = seed == 0 ? 1u : seed;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count && first + i < _mix.size(); ++i) {
        state ^= state << 13;  // xorshift: the same burst on every machine
        state ^= state >> 17;
        state ^= state << 5;
        const float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
        filtered += brightness * (white - filtered);
        const float t = static_cast<float>(i) / _sampleRate;
        _mix[first + i] += amplitude * Envelope(t, duration, 0.002f, decay) * filtered;
    }
}

std::vector<std::int16_t> Synth::Pcm() const {
    float peak = 0.0f;
    for (const float sample : _mix) {
        peak = std::max(peak, std::abs(sample));
    }
    // A peak of 2.0 halves every sample, which keeps the balance between sounds; a peak of 1.0 or
    // less leaves the level as it is.
    const float scale = peak > 1.0f ? 1.0f / peak : 1.0f;
    std::vector<std::int16_t> pcm(_mix.size());
    std::transform(_mix.begin(), _mix.end(), pcm.begin(),
                   [scale](float sample) { return static_cast<std::int16_t>(sample * scale * 32767.0f); });
    return pcm;
}

}  // namespace Velmora::Platform
