/*
 * Builds sound effects and a music loop from synthesised tones and noise, with no recorded
 * samples. Clip and Music return a name, a sample rate and a function that renders the samples
 * when it is called, so asking for a clip costs no synthesis. For an effect, that function goes
 * through Make, which picks the recipe for the sound. Each recipe opens a buffer of fixed length
 * and layers its voices at their own start times, and the result leaves as PCM.
 */
#include "core/GameSounds.h"

#include <array>
#include <cmath>

#include "platform/Synth.h"

namespace Velmora::Core {
namespace {

using Platform::Synth;
using Wave = Synth::Wave;

// Shared by the synths and the clips that carry their samples; if the two differed, playback would
// change in speed and pitch.
constexpr int kRate = 44100;

float Semitones(float base, int steps) {
    // Equal temperament: twelve steps double the frequency, so a base of 523.25 with 12 steps
    // gives 1046.5, and 0 steps returns the base itself.
    return base * std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

Synth Tap() {
    Synth synth(kRate, 0.06f);
    synth.Add(
        {.duration = 0.05f, .from = 1900, .to = 1200, .amplitude = 0.5f, .attack = 0.001f, .decay = 70});
    synth.Noise(0.0f, 0.02f, 0.15f, 120, 0.6f, 7);
    return synth;
}

Synth Purchase() {
    Synth synth(kRate, 0.45f);
    synth.Add(
        {.duration = 0.14f, .from = 880, .to = 880, .amplitude = 0.35f, .decay = 12, .wave = Wave::Triangle});
    // Starts at 0.08 s while the first note still sounds until 0.14 s, so the two overlap for 0.06
    // s. It ends at 0.43 s, inside the 0.45 s buffer.
    synth.Add({.start = 0.08f,
               .duration = 0.35f,
               .from = 1318.5f,
               .to = 1318.5f,
               .amplitude = 0.35f,
               .decay = 8,
               .wave = Wave::Triangle});
    // Twice the second note's 1318.5 Hz, so it adds a quiet octave above it.
    synth.Add({.start = 0.12f, .duration = 0.3f, .from = 2637, .to = 2637, .amplitude = 0.12f, .decay = 14});
    return synth;
}

Synth NotEnoughCoins() {
    Synth synth(kRate, 0.32f);
    synth.Add(
        {.duration = 0.12f, .from = 233, .to = 200, .amplitude = 0.3f, .decay = 6, .wave = Wave::Square});
    // The first tone stops at 0.12 s, which leaves a gap of 0.02 s before this lower one. It ends
    // at 0.31 s of the 0.32 s buffer.
    synth.Add({.start = 0.14f,
               .duration = 0.17f,
               .from = 196,
               .to = 150,
               .amplitude = 0.3f,
               .decay = 6,
               .wave = Wave::Square});
    return synth;
}

Synth CoinArrival() {
    Synth synth(kRate, 0.2f);
    synth.Add(
        {.duration = 0.2f, .from = 1975.5f, .to = 1975.5f, .amplitude = 0.3f, .attack = 0.002f, .decay = 22});
    // The delay and the duration add up to 0.2 s, exactly the buffer's length; a later start needs
    // a longer buffer.
    synth.Add({.start = 0.03f,
               .duration = 0.17f,
               .from = 2637,
               .to = 2637,
               .amplitude = 0.2f,
               .attack = 0.002f,
               .decay = 25});
    return synth;
}

Synth TruckDeparture() {
    Synth synth(kRate, 0.9f);
    synth.Noise(0.0f, 0.9f, 0.35f, 2.5f, 0.04f, 11);
    synth.Add({.duration = 0.9f,
               .from = 60,
               .to = 110,
               .amplitude = 0.25f,
               .attack = 0.05f,
               .decay = 2.5f,
               .wave = Wave::Square});
    // Two blasts of a two-note horn over the engine: the first lasts from 0.05 to 0.19 s, the
    // second from 0.25 to 0.39 s.
    for (const float start : {0.05f, 0.25f}) {
        synth.Add({.start = start,
                   .duration = 0.14f,
                   .from = 392,
                   .to = 392,
                   .amplitude = 0.18f,
                   .attack = 0.01f,
                   .decay = 3,
                   .wave = Wave::Square});
        synth.Add({.start = start,
                   .duration = 0.14f,
                   .from = 494,
                   .to = 494,
                   .amplitude = 0.18f,
                   .attack = 0.01f,
                   .decay = 3,
                   .wave = Wave::Square});
    }
    return synth;
}

Synth LevelUp() {
    Synth synth(kRate, 1.0f);
    // Semitones above the base note: a major chord climbing to its octave.
    const std::array<int, 4> steps{0, 4, 7, 12};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The final note starts at 0.27 s and rings for 0.65 s, to 0.92 s of the one-second
        // buffer, with a slower decay than the others.
        const bool last = i + 1 == steps.size();
        const float pitch = Semitones(523.25f, steps[i]);
        synth.Add({.start = 0.09f * static_cast<float>(i),
                   .duration = last ? 0.65f : 0.2f,
                   .from = pitch,
                   .to = pitch,
                   .amplitude = 0.3f,
                   .decay = last ? 4.0f : 10.0f,
                   .wave = Wave::Triangle});
    }
    // Enters together with the last note (3 * 0.09 = 0.27 s) and doubles its 1046.5 Hz.
    synth.Add({.start = 0.27f, .duration = 0.6f, .from = 2093, .to = 2093, .amplitude = 0.08f, .decay = 5});
    return synth;
}

Synth GoldenParcelTap() {
    Synth synth(kRate, 0.5f);
    const std::array<float, 3> pitches{1568, 2093, 2637};
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        // The notes start at 0, 0.05 and 0.1 s and overlap; the last ends at 0.45 s, within the
        // 0.5 s buffer.
        synth.Add({.start = 0.05f * static_cast<float>(i),
                   .duration = 0.35f,
                   .from = pitches[i],
                   .to = pitches[i],
                   .amplitude = 0.22f,
                   .decay = 9});
    }
    synth.Noise(0.0f, 0.3f, 0.06f, 10, 0.9f, 23);
    return synth;
}

// One recipe serves both window sounds: Make passes 420 to 820 for a rising sweep on opening and
// swaps the ends for closing.
Synth Swoosh(float from, float to) {
    Synth synth(kRate, 0.14f);
    synth.Add({.duration = 0.12f, .from = from, .to = to, .amplitude = 0.22f, .attack = 0.01f, .decay = 16});
    synth.Noise(0.0f, 0.1f, 0.12f, 20, 0.25f, 5);
    return synth;
}

Synth Make(GameSound sound) {
    switch (sound) {
        case GameSound::Tap:
            return Tap();
        case GameSound::Purchase:
            return Purchase();
        case GameSound::NotEnoughCoins:
            return NotEnoughCoins();
        case GameSound::CoinArrival:
            return CoinArrival();
        case GameSound::TruckDeparture:
            return TruckDeparture();
        case GameSound::LevelUp:
            return LevelUp();
        case GameSound::GoldenParcelTap:
            return GoldenParcelTap();
        case GameSound::WindowOpen:
            return Swoosh(420, 820);
        case GameSound::WindowClose:
            return Swoosh(820, 420);
    }
    // Reached only by a value outside the enumerators, which gets a clip of zero length.
    return Synth(kRate, 0.0f);
}

const char* NameOf(GameSound sound) {
    switch (sound) {
        case GameSound::Tap:
            return "tap";
        case GameSound::Purchase:
            return "purchase";
        case GameSound::NotEnoughCoins:
            return "not-enough-coins";
        case GameSound::CoinArrival:
            return "coin-arrival";
        case GameSound::TruckDeparture:
            return "truck-departure";
        case GameSound::LevelUp:
            return "level-up";
        case GameSound::GoldenParcelTap:
            return "golden-parcel-tap";
        case GameSound::WindowOpen:
            return "window-open";
        case GameSound::WindowClose:
            return "window-close";
    }
    return "sound";
}

// One chord of the loop: a soft pad of three voices and an arpeggio of eighth notes over it.
void Chord(Synth& synth, float start, float root, const std::array<int, 3>& steps) {
    // Must match the spacing of the chords in Music and the eight arpeggio notes of 0.25 s below.
    constexpr float kChordSeconds = 2.0f;
    for (const int step : steps) {
        const float pitch = Semitones(root, step);
        synth.Add({.start = start,
                   .duration = kChordSeconds,
                   .from = pitch,
                   .to = pitch,
                   .amplitude = 0.07f,
                   .attack = 0.4f,
                   .decay = 0.4f});
    }
    for (int i = 0; i < 8; ++i) {
        // The arpeggio plays an octave above the pad and cycles through the three steps, with the
        // fourth note raised another octave. Steps {0, 4, 7} therefore give 0, 4, 7, 12, 4, 7, 0,
        // 4.
        const float pitch =
            Semitones(root * 2.0f, steps[static_cast<std::size_t>(i % 3)] + (i == 3 ? 12 : 0));
        synth.Add({.start = start + 0.25f * static_cast<float>(i),
                   .duration = 0.25f,
                   .from = pitch,
                   .to = pitch,
                   .amplitude = 0.06f,
                   .attack = 0.004f,
                   .decay = 7,
                   .wave = Wave::Triangle});
    }
}

}  // namespace

Platform::SoundClip GameSounds::Clip(GameSound sound) {
    // The sound is captured by value because the function may run long after this call has
    // returned.
    return {NameOf(sound), kRate, [sound] { return Make(sound).Pcm(); }};
}

float GameSounds::Volume(GameSound sound) {
    switch (sound) {
        case GameSound::Tap:
        case GameSound::CoinArrival:
            return 0.45f;
        case GameSound::WindowOpen:
        case GameSound::WindowClose:
            return 0.5f;
        default:
            return 0.8f;
    }
}

Platform::SoundClip GameSounds::Music() {
    return {"music", kRate, [] {
                // Four chords of two seconds, starting at 0, 2, 4 and 6 s, fill the eight seconds
                // exactly; another chord needs a longer buffer.
                Synth synth(kRate, 8.0f);
                Chord(synth, 0.0f, 261.63f, {0, 4, 7});  // C
                Chord(synth, 2.0f, 220.0f, {0, 3, 7});   // A minor
                Chord(synth, 4.0f, 174.61f, {0, 4, 7});  // F
                Chord(synth, 6.0f, 196.0f, {0, 4, 7});   // G
                return synth.Pcm();
            }};
}

}  // namespace Velmora::Core
