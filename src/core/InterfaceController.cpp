/*
 * Resolves the master canvas and, if one is bound, a camera for Init to attach to it.
 */
#include "core/InterfaceController.h"

#include "platform/Camera.h"
#include "platform/Container.h"
#include "platform/ui/Canvas.h"

namespace Velmora::Core {

void InterfaceController::Inject(Platform::Container& container) {
    _masterCanvas = container.Resolve<Platform::Canvas>();
    _camera = container.TryResolve<Platform::Camera>();
}

void InterfaceController::Init() {
    // Without a camera the canvas settings stay untouched, and Init can run again after a later
    // injection.
    if (!_camera) {
        return;
    }
    _masterCanvas->renderMode = Platform::RenderMode::ScreenSpaceCamera;
    _masterCanvas->worldCamera = _camera;
    _masterCanvas->planeDistance = CanvasPlaneDistance;
}

}  // namespace Velmora::Core
