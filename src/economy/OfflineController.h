#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Routine.h"

namespace Velmora::Platform {
class SettingsStore;
}

namespace Velmora::Engine {

// A reading of the device's local wall clock.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;
using WallClock = std::function<LocalDateTime()>;

// Measures time in two ways: the time the player was away (from a saved local moment to now, on
// the device clock) and play time in steady one-second ticks. The saved moment lives in the
// world's settings store as "dd.MM.yyyy HH:mm:ss", the same text whatever the device's culture.
class OfflineController : public Platform::Component {
public:
    // Raised by Back with the time away in seconds, when it is at least a minute.
    Platform::Event<float> OnBack;
    // Raised once per tick with the tick length in seconds.
    Platform::Event<float> OnElapsedTime;

    // The device clock unless replaced, for tests.
    void SetClock(WallClock clock) { _clock = std::move(clock); }

    LocalDateTime GetSavedTime();
    void SetSavedTime(LocalDateTime moment);
    // Seconds from the saved moment to now, negative when the clock was set back; saves now first
    // when rewriteDate is set.
    float GetTimeOffline(bool rewriteDate);
    void Back();
    void RewriteDate();

    // Waits three frames, then reports the time away.
    Platform::Routine StartIe();
    // Ticks OnElapsedTime every second of game time, the first tick at once.
    Platform::Routine UpdateIe();

    bool IsStarted() const { return _isStarted; }

private:
    Platform::SettingsStore& Settings() const;
    LocalDateTime Now() const;

    std::string _keyTimeOfflineStart = "TimeOfflineTime";
    WallClock _clock;
    bool _isStarted = false;
};

// The device's local date and time.
LocalDateTime LocalNow();

}  // namespace Velmora::Engine
