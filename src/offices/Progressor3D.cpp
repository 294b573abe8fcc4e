#include "offices/Progressor3D.h"

#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace Velmora::Engine {

void Progressor3D::SetProgress(float value) {
    if (progressImage) {
        progressImage->fillAmount = value;
    }
}

void Progressor3D::SetCamera(Platform::Ref<Platform::Camera> camera) {
    if (canvas) {
        canvas->worldCamera = std::move(camera);
    }
}

}  // namespace Velmora::Engine
