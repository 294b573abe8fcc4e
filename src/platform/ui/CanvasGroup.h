#pragma once

#include "platform/Component.h"

namespace Velmora::Platform {

// Applies to its object and everything below it: alpha multiplies the graphics' alpha; without
// interactable no button below reacts; without blocksRaycasts nothing below is hit by a pointer.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace Velmora::Platform
