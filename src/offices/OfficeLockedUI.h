#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
class Canvas;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// The sign over a position whose office is not open yet: the player level that opens it.
class OfficeLockedUI : public Platform::Component {
public:
    // Authored: a world-space canvas and its label, whose text holds "{1}".
    Platform::Ref<Platform::Canvas> _canvas;
    Platform::Ref<Platform::Text> _levelText;

    void SetAccessLevel(int value);
    void SetCamera(Platform::Ref<Platform::Camera> camera);

    void Awake() override;

private:
    std::string _levelTextForReplace;
};

}  // namespace Velmora::Engine
