#pragma once

#include "core/ILevelController.h"
#include "platform/Component.h"

namespace Velmora::Core {

// Base of a location's level controller: the progress towards the next level, 1.0 a whole level.
class LevelController : public Platform::Component, public ILevelController {
public:
    float Progress() const override { return _progress; }
    // Takes one whole level off a progress of 1.0 or more; OnCanRaiseLevel fires once per raise.
    bool SetProgress(float value) override;
    void Passed(int level) override;
    void LevelUp() override;
    void Fail() override;

    bool IsCanRaiseLevel() const { return _isCanRaiseLevel; }

protected:
    float _progress = 0.0f;
    bool _isCanRaiseLevel = false;
};

}  // namespace Velmora::Core
