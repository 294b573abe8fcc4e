#include "conveyor/ConveyorBeltLinesElementController.h"

#include <algorithm>
#include <cmath>

#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
// The height probe starts this far above the slat and looks straight down.
constexpr float kProbeHeight = 10.0f;
}  // namespace

glm::vec3 ConveyorBeltLinesElementController::BeltStart() const {
    const Platform::SceneObject* belt = Owner().Parent();
    return belt != nullptr ? belt->Position() : Owner().Position();
}

glm::vec3 ConveyorBeltLinesElementController::BeltEnd() const {
    const Platform::SceneObject* belt = Owner().Parent();
    return belt != nullptr ? BeltStart() + belt->Forward() * BeltLength() : BeltStart();
}

float ConveyorBeltLinesElementController::BeltLength() const {
    const Platform::SceneObject* belt = Owner().Parent();
    return belt != nullptr ? belt->LocalScale().z : 0.0f;
}

void ConveyorBeltLinesElementController::Awake() {
    if (lineTemplate == nullptr || distance <= 0.0f) {
        return;
    }
    const Platform::SceneObject* belt = Owner().Parent();
    const glm::quat rotation = belt != nullptr ? belt->Rotation() : Owner().Rotation();
    const int count = static_cast<int>(std::floor(BeltLength() / distance)) + 2;
    Platform::Resources& resources = GetWorld().GetResources();
    Platform::SceneObject* parent = content ? content.Get() : &Owner();
    _lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject& line = resources.Instantiate(*lineTemplate, parent);
        line.SetRotation(rotation);
        line.SetLocalPosition(glm::vec3(0.0f));
        line.SetActive(true);
        _lines.push_back(BeltLineItem{static_cast<float>(i) / static_cast<float>(count), line});
    }
}

void ConveyorBeltLinesElementController::FixedUpdate() {
    if (state == ConveyorState::Stoped) {
        return;
    }
    const float length = BeltLength();
    if (length <= 0.0f) {
        return;
    }
    const float gain = speed * GetWorld().Time().DeltaTime() / length;
    for (BeltLineItem& line : _lines) {
        line.TF += gain;
        while (line.TF >= 1.0f) {
            line.TF -= 1.0f;
        }
        if (Platform::SceneObject* object = line.lineObject.Get()) {
            object->SetPosition(GetPositionByTF(line.TF));
        }
    }
}

glm::vec3 ConveyorBeltLinesElementController::GetPositionByTF(float tf) const {
    const float t = std::clamp(tf, 0.0f, 1.0f);
    const glm::vec3 start = BeltStart();
    glm::vec3 point = start + t * (BeltEnd() - start);
    point.y = GetPositionY(point);
    return point;
}

float ConveyorBeltLinesElementController::GetPositionY(const glm::vec3& pos) const {
    const Platform::Ray down{glm::vec3(pos.x, pos.y + kProbeHeight, pos.z), glm::vec3(0.0f, -1.0f, 0.0f)};
    const auto hit =
        GetWorld().GetPhysics().Raycast(down, 1e6f, Platform::LayerMask::Of(Platform::Layers::Belt));
    return hit ? hit->point.y : pos.y;
}

}  // namespace Velmora::Engine
