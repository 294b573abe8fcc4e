/*
 * Counts a duration up frame by frame and writes the time left into a label, using the label's
 * authored text as the pattern. Run and Restart both start TimerIe, which resets the shared
 * elapsed time and duration, then steps, refreshes the text and waits a frame until the time is up
 * and the callback runs.
 */
#include "ui/TimerView.h"

#include <cmath>
#include <cstdint>

#include "platform/World.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

std::string FormatMinutesSeconds(float seconds) {
    // A time span from seconds keeps whole milliseconds, rounded.
    const double milliseconds = std::round(std::fabs(static_cast<double>(seconds)) * 1000.0);
    if (!std::isfinite(milliseconds)) {
        return "00:00";
    }
    // The cap keeps the cast within 64 bits. 3725.4 s becomes 3725 whole seconds, shown as "02:05"
    // because the full hour drops out.
    const auto totalSeconds = static_cast<std::int64_t>(std::fmin(milliseconds, 9.2e18) / 1000.0);
    // Two digits each (both are 0 to 59), written directly: the timers show one every frame.
    const auto minutes = static_cast<int>(totalSeconds / 60 % 60);
    const auto secondsShown = static_cast<int>(totalSeconds % 60);
    return {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
            static_cast<char>('0' + secondsShown / 10), static_cast<char>('0' + secondsShown % 10)};
}

void TimerView::Awake() {
    if (_timerText) {
        _timerTextForReplace.Take(*_timerText);
    }
}

void TimerView::Run(float duration, std::function<void()> callback) {
    StartRoutine(TimerIe(duration, std::move(callback)));
}

void TimerView::Restart(float duration, std::function<void()> callback) {
    // A countdown left running would also add to the shared elapsed time, so the new one would
    // pass too fast.
    StopAllRoutines();
    Run(duration, std::move(callback));
}

Platform::Routine TimerView::TimerIe(float duration, std::function<void()> callback) {
    _elapsedTime = 0.0f;
    _duration = duration;
    for (;;) {
        // The negated comparison also ends the loop when either value is NaN. A duration of zero
        // or less goes straight to the callback without touching the text.
        if (!(_elapsedTime < _duration)) {
            if (callback) {
                callback();
            }
            co_return;
        }
        _elapsedTime += GetWorld().Time().DeltaTime();
        // The last step may overshoot: -0.01 s left still shows "00:00".
        UpdateTimerText(_duration - _elapsedTime);
        co_await Platform::NextFrame();
    }
}

void TimerView::UpdateTimerText(float time) {
    if (_timerText) {
        _timerTextForReplace.Fill(*_timerText, {FormatMinutesSeconds(time)});
    }
}

}  // namespace Velmora::Engine
