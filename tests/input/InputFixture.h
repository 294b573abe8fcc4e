#pragma once

#include <cmath>

#include <glm/glm.hpp>

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Layers.h"
#include "support/TestWorld.h"

namespace Velmora::Testing {

// A camera 10 m above the origin looking straight down, boxes to press on, and the scripted
// pointer aimed at world points.
class InputFixture : public TestWorld {
protected:
    InputFixture() {
        auto& eye = Make("camera");
        eye.SetPosition({0, 10, 0});
        eye.SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<Platform::Camera>();
    }

    Platform::SceneObject& MakeBox(const char* name, const glm::vec3& position, int layer,
                                   const glm::vec3& size = glm::vec3(1.0f)) {
        auto& object = Make(name);
        object.SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<Platform::BoxCollider>().size = size;
        return object;
    }

    glm::vec2 ScreenOf(const glm::vec3& world) {
        return glm::vec2(camera->WorldToScreenPoint(world, backend.DeviceSettings().screenSize));
    }

    // Presses, holds for `seconds` and releases; the release lands `seconds` after the press.
    void Press(const glm::vec2& down, double seconds, const glm::vec2& up) {
        backend.PointerDown(down);
        Frames(1);
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        if (frames > 1) {
            Frames(frames - 1);
        }
        backend.PointerUp(up);
        Frames(1);
    }

    Platform::Camera* camera = nullptr;
};

}  // namespace Velmora::Testing
