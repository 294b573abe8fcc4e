/*
 * Pause and Resume only record state between polls; EndPoll compares it with the state the
 * previous poll ended in, then makes the present state the next starting point.
 */
#include "platform/AppLifecycle.h"

namespace Velmora::Platform {

void AppLifecycle::Pause() {
    if (!_paused) {
        _paused = true;
        _pausedDuringPoll = true;
    }
}

void AppLifecycle::Resume() {
    _paused = false;
}

void AppLifecycle::EndPoll(AppEvents& events) {
    if (_pausedAtPollStart) {
        events.resumed = !_paused;
    } else {
        events.paused = _pausedDuringPoll;
        events.resumed = _pausedDuringPoll && !_paused;
    }
    _pausedAtPollStart = _paused;
    _pausedDuringPoll = false;
}

}  // namespace Velmora::Platform
