#pragma once

#include "platform/Backend.h"

namespace Velmora::Platform {

// Turns the window's focus and minimise notifications into one pause or resume per change.
// A poll reports its net change: paused, resumed, or both (in that order) when the app went
// away and came back within the poll; coming back and leaving again reports nothing.
class AppLifecycle {
public:
    void Pause();
    void Resume();
    void EndPoll(AppEvents& events);

    bool Paused() const { return _paused; }

private:
    bool _paused = false;
    bool _pausedAtPollStart = false;
    bool _pausedDuringPoll = false;
};

}  // namespace Velmora::Platform
