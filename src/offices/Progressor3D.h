#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
class Canvas;
class Image;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// The loading bar over a truck.
class Progressor3D : public Platform::Component {
public:
    // Authored: a world-space canvas and the image whose fill shows the progress.
    Platform::Ref<Platform::Canvas> _canvas;
    Platform::Ref<Platform::Image> _progressImage;

    // 0 empty, 1 full.
    void SetProgress(float value);
    void SetCamera(Platform::Ref<Platform::Camera> camera);
};

}  // namespace Velmora::Engine
