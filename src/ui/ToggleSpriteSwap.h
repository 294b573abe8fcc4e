#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Image;
class Toggle;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// Draws a toggle's two states as two images: _onSprite while on, _offSprite while off. The
// images stay as the template made them until the first change.
class ToggleSpriteSwap : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Toggle> _targetToggle;
    Platform::Ref<Platform::Image> _onSprite;
    Platform::Ref<Platform::Image> _offSprite;

    void OnTargetToggleValueChanged(bool newValue);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora::Engine
