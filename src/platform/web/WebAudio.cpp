/*
 * Plays synthesized clips through one Web Audio context that lives in the page, while the C++ side
 * remembers the device state, which clips have a buffer and which music is on. A sound passes
 * through EnsureOpen, then Prepare, then AudioStart, and the first two do their work once and
 * remember failure as well as success. The page functions find the context in Module, so
 * AudioPrepare and AudioStart may run only after AudioOpen has succeeded.
 */
#include "platform/web/WebAudio.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <emscripten.h>
#include <spdlog/spdlog.h>

namespace Velmora::Platform {
namespace {

// The page's side lives in Module.tollbrookAudio: the context, the buffers by clip name and the
// music's source.
// clang-format off
EM_JS(int, AudioOpen, (), {
    var Context = typeof AudioContext !== "undefined" ? AudioContext
        : (typeof webkitAudioContext !== "undefined" ? webkitAudioContext : null);
    if (!Context) return 0;
    var context;
    try {
        context = new Context();
    } catch (error) {
        return 0;
    }
    var audio = { context: context, buffers: {}, music: null, resumeWhenShown: false };
    Module.tollbrookAudio = audio;
    // Events that count as the player's gesture in every browser, touchend included (a
    // touchstart does not count on phones).
    var gesture = function() {
        // A gesture must not wake the context while the page is hidden, or it would undo the
        // suspend below.
        if (context.state === "suspended" && !document.hidden) context.resume();
    };
    ["touchend", "pointerup", "mousedown", "keydown"].forEach(function(name) {
        // Listening in the capture phase lets the gesture arrive before handlers on inner elements
        // can stop it.
        document.addEventListener(name, gesture, true);
    });
    document.addEventListener("visibilitychange", function() {
        if (document.hidden) {
            // Remembers whether sound was running, so a context still waiting for its first
            // gesture is not resumed just because the page came back.
            audio.resumeWhenShown = context.state === "running";
            if (audio.resumeWhenShown) context.suspend();
        } else if (audio.resumeWhenShown) {
            audio.resumeWhenShown = false;
            context.resume();
        }
    });
    return 1;
});

// Copies the samples out of the program's memory, so they may be freed after the call. The pointer
// is a byte address and is halved to index the 16-bit heap view; each sample is scaled to the
// range -1 to 1, so -16384 becomes -0.5.
EM_JS(int, AudioPrepare, (const char* name, const std::int16_t* samples, int count, int sampleRate), {
    var audio = Module.tollbrookAudio;
    var buffer;
    try {
        // createBuffer throws on a length of zero, hence at least one frame, which stays silent
        // for an empty clip. It also throws on a sample rate the browser does not support.
        buffer = audio.context.createBuffer(1, Math.max(count, 1), sampleRate);
    } catch (error) {
        return 0;
    }
    var channel = buffer.getChannelData(0);
    var first = samples >> 1;
    for (var i = 0; i < count; i++) channel[i] = HEAP16[first + i] / 32768;
    audio.buffers[UTF8ToString(name)] = buffer;
    return 1;
});

// A source node can be started only once, so each call makes a new one over the shared buffer.
// Only a looping source is kept, for AudioStopMusic; effects play to their end.
EM_JS(void, AudioStart, (const char* name, double volume, int loop), {
    var audio = Module.tollbrookAudio;
    var key = UTF8ToString(name);
    var source = audio.context.createBufferSource();
    source.buffer = audio.buffers[key];
    source.loop = loop !== 0;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.context.destination);
    source.start();
    if (loop) audio.music = source;
});

EM_JS(void, AudioStopMusic, (), {
    var audio = Module.tollbrookAudio;
    if (audio && audio.music) {
        audio.music.stop();
        audio.music = null;
    }
});

// The text is allocated on the program's heap, and the caller must free it.
EM_JS(char*, AudioContextState, (), {
    var audio = Module.tollbrookAudio;
    var text = audio ? audio.context.state : "unavailable";
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(void, AudioClose, (), {
    var audio = Module.tollbrookAudio;
    if (audio) {
        audio.context.close();
        Module.tollbrookAudio = null;
    }
});
// clang-format on

double Clamped(float volume) {
    return std::clamp(static_cast<double>(volume), 0.0, 1.0);
}

}  // namespace

WebAudio::~WebAudio() {
    if (_state == DeviceState::Open) {
        AudioClose();
    }
}

bool WebAudio::EnsureOpen() {
    // Only Closed tries to open, so a failure is final and is logged once.
    if (_state == DeviceState::Closed) {
        _state = AudioOpen() != 0 ? DeviceState::Open : DeviceState::Failed;
        if (_state == DeviceState::Failed) {
            spdlog::warn("no sound: this browser has no Web Audio");
        }
    }
    return _state == DeviceState::Open;
}

bool WebAudio::Prepare(const SoundClip& clip) {
    // Buffers are keyed by name alone, so a name must stand for the same sound throughout.
    if (const auto found = _prepared.find(clip.name); found != _prepared.end()) {
        return found->second;
    }
    const std::vector<std::int16_t> samples = clip.synthesize();
    const bool made = AudioPrepare(clip.name.c_str(), samples.data(), static_cast<int>(samples.size()),
                                   clip.sampleRate) != 0;
    if (!made) {
        spdlog::warn("sound '{}' could not be prepared ({} Hz)", clip.name, clip.sampleRate);
    }
    _prepared.emplace(clip.name, made);
    return made;
}

void WebAudio::Play(const SoundClip& clip, float volume) {
    if (EnsureOpen() && Prepare(clip)) {
        AudioStart(clip.name.c_str(), Clamped(volume), 0);
        ++_played;
    }
}

void WebAudio::PlayMusic(const SoundClip& clip, float volume) {
    // Asking for the music already playing lets it run on, and the new volume is not applied.
    // Opening and preparing come before the stop, so a clip that cannot be made leaves the current
    // music playing.
    if (_music == clip.name || !EnsureOpen() || !Prepare(clip)) {
        return;
    }
    AudioStopMusic();
    AudioStart(clip.name.c_str(), Clamped(volume), 1);
    _music = clip.name;
}

void WebAudio::StopMusic() {
    if (_state == DeviceState::Open) {
        AudioStopMusic();
    }
    // Without this, PlayMusic would take the same clip for one still playing and not start it
    // again.
    _music.clear();
}

std::string WebAudio::State() const {
    if (_state == DeviceState::Closed) {
        return "closed";
    }
    // After a failed open the page holds no audio object, which gives "unavailable".
    char* state = AudioContextState();
    std::string text(state);
    std::free(state);
    return text;
}

}  // namespace Velmora::Platform
