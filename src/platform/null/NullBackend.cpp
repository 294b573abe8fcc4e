/*
 * Stands in for a real platform by recording output and replaying scripted input. The pointer and
 * event methods append steps to a queue, and Poll takes one step from its front per call, turning
 * it into pointer edges or app events. Held state and position persist in the backend between
 * polls. Sounds and pulses become counters, and Present keeps only the sizes of the frame's lists.
 */
#include "platform/null/NullBackend.h"

#include <spdlog/spdlog.h>

namespace Velmora::Platform {

int NullHaptics::Count(HapticStrength strength) const {
    // Looked up with find because operator[] would insert an entry and cannot be used on a const
    // map.
    const auto found = _counts.find(strength);
    return found == _counts.end() ? 0 : found->second;
}

int NullHaptics::Total() const {
    int total = 0;
    for (const auto& [strength, count] : _counts) {
        total += count;
    }
    return total;
}

void NullAudio::Play(const SoundClip& clip, float volume) {
    (void)volume;
    // Counts go by name, so clips that share a name share a counter.
    ++_counts[clip.name];
    ++_total;
}

void NullAudio::PlayMusic(const SoundClip& clip, float volume) {
    (void)volume;
    // Music replaces the current name and is left out of the play counts.
    _music = clip.name;
}

int NullAudio::Count(const std::string& name) const {
    const auto found = _counts.find(name);
    return found == _counts.end() ? 0 : found->second;
}

void NullBackend::PointerDown(const glm::vec2& position) {
    _script.push_back({Script::Kind::Down, position});
}
void NullBackend::PointerMove(const glm::vec2& position) {
    _script.push_back({Script::Kind::Move, position});
}
void NullBackend::PointerUp(const glm::vec2& position) {
    _script.push_back({Script::Kind::Up, position});
}

void NullBackend::Tap(const glm::vec2& position) {
    // Two queued steps, so the press and the release need two polls.
    PointerDown(position);
    PointerUp(position);
}

void NullBackend::TapInOneFrame(const glm::vec2& position) {
    _script.push_back({Script::Kind::DownUp, position});
}

void NullBackend::QueuePause(bool paused) {
    _script.push_back({paused ? Script::Kind::Pause : Script::Kind::Resume, {}});
}

void NullBackend::QueueBack() {
    _script.push_back({Script::Kind::Back, {}});
}

// Edges last for one poll, while held and position carry over: after Down and an empty queue, the
// pointer stays held with no new wentDown. Events are only ever set here, so the caller must clear
// them between frames.
void NullBackend::Poll(PointerState& pointer, AppEvents& events) {
    pointer.wentDown = false;
    pointer.wentUp = false;
    // One scripted step per frame, so a press and its release land on different frames.
    if (!_script.empty()) {
        const Script step = _script.front();
        _script.pop_front();
        switch (step.kind) {
            case Script::Kind::Down:
                _held = true;
                _position = step.position;
                pointer.wentDown = true;
                break;
            case Script::Kind::Move:
                _position = step.position;
                break;
            case Script::Kind::Up:
                _held = false;
                _position = step.position;
                pointer.wentUp = true;
                break;
            case Script::Kind::DownUp:
                // Both edges are reported but held ends false, so code that watches only held
                // misses this tap.
                _held = false;
                _position = step.position;
                pointer.wentDown = true;
                pointer.wentUp = true;
                break;
            case Script::Kind::Pause:
                events.paused = true;
                break;
            case Script::Kind::Resume:
                events.resumed = true;
                break;
            case Script::Kind::Back:
                events.backRequested = true;
                break;
        }
    }
    pointer.held = _held;
    pointer.position = _position;
}

void NullBackend::Present(const RenderList& frame) {
    // Nothing reaches a GPU, so draw calls stay 0 while the list sizes still show what the frame
    // asked for.
    _stats.drawCalls = 0;
    _stats.instances = static_cast<int>(frame.meshes.size());
    _stats.uiCommands = static_cast<int>(frame.ui.size());
}

bool NullBackend::SaveScreenshot(const std::filesystem::path& path) {
    spdlog::warn("the headless backend draws nothing; no screenshot written to {}", path.string());
    return false;
}

}  // namespace Velmora::Platform
