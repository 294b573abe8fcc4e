#pragma once

#include "platform/Component.h"

namespace Velmora::Engine {

// On a screen with a safe area (a notch), sets its element's top offset or height to authored
// values on its first frame; on a screen without one it changes nothing.
class SetHeightElementBySafeAreaOrNot : public Platform::Component {
public:
    // Authored configuration.
    bool _isOffsetTop = false;
    int _offsetTop = 0;
    bool _isHeight = false;
    int _height = 0;

    void Start() override;
};

}  // namespace Velmora::Engine
