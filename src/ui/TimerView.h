#pragma once

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Text;
}

namespace Velmora::Engine {

// A countdown label ("mm:ss") with a completion callback. One elapsed time and one duration per
// timer, shared by every countdown running on it.
class TimerView : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Text> _timerText;  // its authored text is the pattern, with "{1}"

    // Starts the countdown on the timer's own object.
    void Run(float duration, std::function<void()> callback);
    // Ends any countdown running here (its callback does not run) and starts a new one.
    void Restart(float duration, std::function<void()> callback);
    // The countdown itself: one step per frame; the callback runs a frame after the last text.
    Platform::Routine TimerIe(float duration, std::function<void()> callback);
    // Lengthens the running countdown.
    void AddTime(float duration) { _duration += duration; }
    void UpdateTimerText(float time);

    float ElapsedTime() const { return _elapsedTime; }
    float Duration() const { return _duration; }

    void Awake() override;

private:
    TextForReplace _timerTextForReplace;
    float _elapsedTime = 0.0f;
    float _duration = 0.0f;
};

// Seconds as minutes and seconds of a time span, "mm:ss": hours, sign and fractions not shown.
std::string FormatMinutesSeconds(float seconds);

}  // namespace Velmora::Engine
