#pragma once

#include "core/IInterfaceController.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
class Canvas;
}  // namespace Velmora::Platform

namespace Velmora::Core {

// Base of the interface controller: once a location's camera is bound it draws the master canvas
// through that camera. A game's controller overrides Init and calls the base first.
class InterfaceController : public Platform::Component, public IInterfaceController {
public:
    static constexpr float CanvasPlaneDistance = 5.0f;

    void Inject(Platform::Container& container) override;
    void Init() override;

protected:
    Platform::Ref<Platform::Canvas> _masterCanvas;
    Platform::Ref<Platform::Camera> _camera;
};

}  // namespace Velmora::Core
