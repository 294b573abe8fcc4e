#include "conveyor/ConveyorBeltLinesElementController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameLayers.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
// The height probe starts this far above the slat and looks straight down.
constexpr float kProbeHeight = 10.0f;
// Spacing of the remembered height samples along a belt, world units: finer than a slat.
constexpr float kHeightSpacing = 0.05f;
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
    if (_lineTemplate == nullptr || _distance <= 0.0f) {
        return;
    }
    const Platform::SceneObject* belt = Owner().Parent();
    const glm::quat rotation = belt != nullptr ? belt->Rotation() : Owner().Rotation();
    const int count = static_cast<int>(std::floor(BeltLength() / _distance)) + 2;
    Platform::Resources& resources = GetWorld().GetResources();
    Platform::SceneObject* parent = _content ? _content.Get() : &Owner();
    _lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject& line = resources.Instantiate(*_lineTemplate, parent);
        line.SetRotation(rotation);
        line.SetLocalPosition(glm::vec3(0.0f));
        line.SetActive(true);
        _lines.push_back(BeltLineItem{static_cast<float>(i) / static_cast<float>(count), line});
    }
}

void ConveyorBeltLinesElementController::FixedUpdate() {
    if (_state == ConveyorState::Stoped) {
        return;
    }
    const float length = BeltLength();
    if (length <= 0.0f) {
        return;
    }
    RefreshHeights();
    const glm::vec3 start = BeltStart();
    const glm::vec3 end = BeltEnd();
    const float gain = _speed * GetWorld().Time().DeltaTime() / length;
    for (BeltLineItem& line : _lines) {
        line.TF += gain;
        while (line.TF >= 1.0f) {
            line.TF -= 1.0f;
        }
        if (Platform::SceneObject* object = line.lineObject.Get()) {
            object->SetPosition(SlatPosition(line.TF, start, end));
        }
    }
}

void ConveyorBeltLinesElementController::RefreshHeights() {
    const std::uint64_t physics = GetWorld().GetPhysics().StaticVersion();
    const Platform::SceneObject* belt = Owner().Parent();
    const std::uint32_t beltVersion = belt != nullptr ? belt->TransformVersion() : Owner().TransformVersion();
    if (!_heights.empty() && physics == _heightsPhysicsVersion && beltVersion == _heightsBeltVersion) {
        return;
    }
    const std::size_t samples = static_cast<std::size_t>(std::ceil(BeltLength() / kHeightSpacing)) + 1;
    const glm::vec3 start = BeltStart();
    const glm::vec3 end = BeltEnd();
    _heights.resize(std::max<std::size_t>(samples, 2));
    for (std::size_t i = 0; i < _heights.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(_heights.size() - 1);
        _heights[i] =
            ProbeSurface(start + t * (end - start)).value_or(std::numeric_limits<float>::quiet_NaN());
    }
    _heightsPhysicsVersion = physics;
    _heightsBeltVersion = beltVersion;
}

glm::vec3 ConveyorBeltLinesElementController::SlatPosition(float tf, const glm::vec3& start,
                                                           const glm::vec3& end) const {
    const float t = std::clamp(tf, 0.0f, 1.0f);
    glm::vec3 point = start + t * (end - start);
    const auto nearest = static_cast<std::size_t>(std::lround(t * static_cast<float>(_heights.size() - 1)));
    if (const float height = _heights[nearest]; !std::isnan(height)) {
        point.y = height;
    }
    return point;
}

glm::vec3 ConveyorBeltLinesElementController::GetPositionByTF(float tf) const {
    const float t = std::clamp(tf, 0.0f, 1.0f);
    const glm::vec3 start = BeltStart();
    glm::vec3 point = start + t * (BeltEnd() - start);
    point.y = GetPositionY(point);
    return point;
}

float ConveyorBeltLinesElementController::GetPositionY(const glm::vec3& pos) const {
    return ProbeSurface(pos).value_or(pos.y);
}

std::optional<float> ConveyorBeltLinesElementController::ProbeSurface(const glm::vec3& pos) const {
    const Platform::Ray down{glm::vec3(pos.x, pos.y + kProbeHeight, pos.z), glm::vec3(0.0f, -1.0f, 0.0f)};
    const auto hit = GetWorld().GetPhysics().Raycast(down, 1e6f, Platform::LayerMask::Of(Core::Layers::Belt));
    return hit ? std::optional<float>(hit->point.y) : std::nullopt;
}

}  // namespace Velmora::Engine
