/*
 * Routes mouse and touch events into one tracker; _finger names the touch that owns the pointer,
 * and while it is set mouse events are dropped.
 */
#include "platform/PointerInput.h"

namespace Velmora::Platform {

void PointerInput::MouseDown(glm::vec2 position, bool blocked) {
    if (!blocked && !_finger) {
        _tracker.Press(position);
    }
}

void PointerInput::MouseUp(glm::vec2 position) {
    if (!_finger) {
        _tracker.Release(position);
    }
}

void PointerInput::MouseMove(glm::vec2 position) {
    if (!_finger) {
        _tracker.Move(position);
    }
}

void PointerInput::FingerDown(std::int64_t finger, glm::vec2 position, bool blocked) {
    // A finger cannot take over while the mouse holds the pointer, since the mouse's release would
    // then be ignored.
    if (!_finger && !blocked && !_tracker.State().held) {
        _finger = finger;
        _tracker.Press(position);
    }
}

void PointerInput::FingerUp(std::int64_t finger, glm::vec2 position) {
    if (_finger && *_finger == finger) {
        _finger.reset();
        _tracker.Release(position);
    }
}

void PointerInput::FingerMove(std::int64_t finger, glm::vec2 position) {
    if (_finger && *_finger == finger) {
        _tracker.Move(position);
    }
}

}  // namespace Velmora::Platform
