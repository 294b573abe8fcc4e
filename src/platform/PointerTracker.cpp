/*
 * Turns presses and releases into a held flag and edges, which BeginPoll must clear before a
 * poll's events arrive.
 */
#include "platform/PointerTracker.h"

namespace Velmora::Platform {

void PointerTracker::BeginPoll() {
    _state.wentDown = false;
    _state.wentUp = false;
}

void PointerTracker::Press(glm::vec2 position) {
    _state.position = position;
    // A repeated press only moves the pointer.
    if (!_state.held) {
        _state.held = true;
        _state.wentDown = true;
    }
}

void PointerTracker::Release(glm::vec2 position) {
    _state.position = position;
    if (_state.held) {
        _state.held = false;
        _state.wentUp = true;
    }
}

void PointerTracker::Move(glm::vec2 position) {
    _state.position = position;
}

}  // namespace Velmora::Platform
