/*
 * Passes a loading share to an image's fill and a camera to its canvas, skipping whichever of the
 * two is not set.
 */
#include "offices/Progressor3D.h"

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Velmora::Engine {

void Progressor3D::SetProgress(float value) {
    if (_progressImage) {
        _progressImage->fillAmount = value;
    }
}

void Progressor3D::SetCamera(Platform::Ref<Platform::Camera> camera) {
    if (_canvas) {
        _canvas->worldCamera = std::move(camera);
    }
}

}  // namespace Velmora::Engine
