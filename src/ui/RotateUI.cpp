/*
 * Adds _speed times the frame time to the local z angle each frame, keeping x and y.
 */
#include "ui/RotateUI.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Engine {

void RotateUI::Update() {
    glm::vec3 angles = Owner().LocalEulerAngles();
    angles.z += _speed * static_cast<float>(GetWorld().Time().DeltaTime());
    Owner().SetLocalEulerAngles(angles);
}

}  // namespace Velmora::Engine
