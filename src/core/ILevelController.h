#pragma once

#include "platform/Event.h"

namespace Velmora::Core {

// The current location's progress towards the next player level.
class ILevelController {
public:
    virtual ~ILevelController() = default;

    virtual float Progress() const = 0;
    // True once the progress reached a whole level.
    virtual bool SetProgress(float value) = 0;
    virtual void Passed(int level) = 0;
    virtual void Fail() = 0;
    virtual void LevelUp() = 0;

    Platform::Event<int> OnPassed;
    Platform::Event<> OnFail;
    Platform::Event<> OnUp;
    Platform::Event<float> OnChangedProgress;
    Platform::Event<> OnCanRaiseLevel;
};

}  // namespace Velmora::Core
