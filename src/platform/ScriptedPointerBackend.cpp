/*
 * Lays a queue of pointer steps over another backend's input. The press, move and release calls
 * only append to the queue; Poll lets the wrapped backend go first, then applies at most one step
 * and overwrites the pointer. _held and _position carry the scripted state between polls.
 */
#include "platform/ScriptedPointerBackend.h"

#include <algorithm>

namespace Velmora::Platform {

void ScriptedPointerBackend::PointerDown(const glm::vec2& position) {
    _script.push_back({Step::Kind::Down, position});
}

void ScriptedPointerBackend::PointerMove(const glm::vec2& position) {
    _script.push_back({Step::Kind::Move, position});
}

void ScriptedPointerBackend::PointerUp(const glm::vec2& position) {
    _script.push_back({Step::Kind::Up, position});
}

void ScriptedPointerBackend::Tap(const glm::vec2& position) {
    PointerDown(position);
    PointerUp(position);
}

double ScriptedPointerBackend::FrameSeconds() {
    const double seconds = _wrapped.FrameSeconds();
    return _held ? std::min(seconds, kHeldFrameSeconds) : seconds;
}

void ScriptedPointerBackend::Poll(PointerState& pointer, AppEvents& events) {
    // The wrapped backend still pumps its events (a closed window, lost focus) every frame.
    _wrapped.Poll(pointer, events);
    // A held press with an empty queue still overrides the pointer, at the last scripted position,
    // until a release is queued and polled.
    if (_script.empty() && !_held) {
        return;
    }
    // Drops the wrapped pointer's own edges, so this frame reports only scripted ones.
    pointer.wentDown = false;
    pointer.wentUp = false;
    if (!_script.empty()) {
        Apply(_script.front(), pointer);
        _script.pop_front();
    }
    pointer.held = _held;
    pointer.position = _position;
}

void ScriptedPointerBackend::Apply(const Step& step, PointerState& pointer) {
    _position = step.position;
    switch (step.kind) {
        case Step::Kind::Down:
            _held = true;
            pointer.wentDown = true;
            break;
        case Step::Kind::Move:
            break;
        case Step::Kind::Up:
            _held = false;
            pointer.wentUp = true;
            break;
    }
}

}  // namespace Velmora::Platform
