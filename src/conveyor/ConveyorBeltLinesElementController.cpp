/*
 * Slides a row of slats along a straight belt so that it looks as if it runs. Awake creates the
 * slats with evenly spread position values, and FixedUpdate, while the belt works, advances those
 * values, wraps them and places the slats from them. Surface heights come from downward rays, kept
 * as samples that RefreshBelt must bring up to date before SlatPosition reads them.
 * GetPositionByTF and GetPositionY cast a ray on each call instead of using the samples.
 */
#include "conveyor/ConveyorBeltLinesElementController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/GameLayers.h"
#include "platform/Layers.h"
#include "platform/MatrixProducts.h"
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

// With no parent the end falls on the start.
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
    // The slats share the whole belt evenly, so they stand closer than _distance: length 5 and
    // _distance 1 give 7 slats, 5/7 or about 0.71 apart. The added 2 leaves two slats even on a
    // belt shorter than _distance.
    const int count = static_cast<int>(std::floor(BeltLength() / _distance)) + 2;
    Platform::Resources& resources = GetWorld().GetResources();
    Platform::SceneObject* parent = &SlatParent();
    _lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Platform::SceneObject& line = resources.Instantiate(*_lineTemplate, parent);
        line.SetRotation(rotation);
        line.SetLocalPosition(glm::vec3(0.0f));
        line.SetActive(true);
        // i / count stays below 1, so the last slat does not fall on the first one when the row
        // wraps.
        _lines.push_back(BeltLineItem{static_cast<float>(i) / static_cast<float>(count), line});
    }
}

inline glm::vec3 ConveyorBeltLinesElementController::SlatPosition(float tf, const glm::vec3& along,
                                                                  float last) const {
    const float t = std::clamp(tf, 0.0f, 1.0f);
    glm::vec3 point = _start + t * along;
    // The nearest sample: std::lround for a value that is never negative, without the library call.
    const float x = t * last;
    // With 101 samples `last` is 100, so t = 0.126 gives x = 12.6: the cast cuts it to 12 and the
    // remainder 0.6 raises it to 13. As t is at most 1, the index stays within the samples.
    int nearest = static_cast<int>(x);
    if (x - static_cast<float>(nearest) >= 0.5f) {
        ++nearest;
    }
    // NaN means no surface was found there; the slat then keeps its height on the straight line
    // between the belt's ends.
    if (const float height = _heights[static_cast<std::size_t>(nearest)]; !std::isnan(height)) {
        point.y = height;
    }
    return point;
}

void ConveyorBeltLinesElementController::FixedUpdate() {
    if (_state == ConveyorState::Stoped) {
        return;
    }
    const float length = BeltLength();
    if (length <= 0.0f) {
        return;
    }
    // Must run before the lines below: it sets _start and _end and fills _heights, and on an empty
    // list size() - 1 would wrap round.
    RefreshBelt();
    // TF is a fraction of the belt, hence the division by length: speed 1, a step of 0.02 s and
    // length 5 add 0.004, or 250 steps from end to end.
    const float gain = _speed * GetWorld().Time().DeltaTime() / length;
    const glm::vec3 along = _end - _start;
    // SetPosition's own arithmetic, with the slats' parent's inverse read once per row.
    const Platform::SceneObject& content = SlatParent();
    const glm::mat4& toContent = content.WorldToLocal();
    const float last = static_cast<float>(_heights.size() - 1);
    for (BeltLineItem& line : _lines) {
        line.TF += gain;
        // A loop, since one step may cover more than a whole belt: 0.9 plus a gain of 1.3 is 2.2
        // and ends as 0.2. Keeping the remainder preserves the spacing.
        while (line.TF >= 1.0f) {
            line.TF -= 1.0f;
        }
        Platform::SceneObject* object = line.lineObject.Get();
        if (object == nullptr) {
            continue;
        }
        const glm::vec3 position = SlatPosition(line.TF, along, last);
        if (object->Parent() == &content) {
            object->SetLocalPosition(glm::vec3(Platform::Multiply(toContent, glm::vec4(position, 1.0f))));
        } else {
            object->SetPosition(position);
        }
    }
}

Platform::SceneObject& ConveyorBeltLinesElementController::SlatParent() const {
    return _content ? *_content.Get() : Owner();
}

void ConveyorBeltLinesElementController::RefreshBelt() {
    const std::uint64_t physics = GetWorld().GetPhysics().StaticVersion();
    const Platform::SceneObject* belt = Owner().Parent();
    const std::uint32_t beltVersion = belt != nullptr ? belt->TransformVersion() : Owner().TransformVersion();
    // The test for an empty list forces the first probing even if the current versions equal the
    // initial zeros.
    if (!_heights.empty() && physics == _heightsPhysicsVersion && beltVersion == _heightsBeltVersion) {
        return;
    }
    _start = BeltStart();
    _end = BeltEnd();
    const std::size_t samples = static_cast<std::size_t>(std::ceil(BeltLength() / kHeightSpacing)) + 1;
    // At least two samples, so that the division by size() - 1 below is not by zero.
    _heights.resize(std::max<std::size_t>(samples, 2));
    for (std::size_t i = 0; i < _heights.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(_heights.size() - 1);
        _heights[i] =
            ProbeSurface(_start + t * (_end - _start)).value_or(std::numeric_limits<float>::quiet_NaN());
    }
    _heightsPhysicsVersion = physics;
    _heightsBeltVersion = beltVersion;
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
    // Starting above `pos` also finds a surface that lies up to kProbeHeight higher than it.
    // Colliders outside the belt layer are ignored.
    const Platform::Ray down{glm::vec3(pos.x, pos.y + kProbeHeight, pos.z), glm::vec3(0.0f, -1.0f, 0.0f)};
    const auto hit = GetWorld().GetPhysics().Raycast(down, 1e6f, Platform::LayerMask::Of(Core::Layers::Belt));
    return hit ? std::optional<float>(hit->point.y) : std::nullopt;
}

}  // namespace Velmora::Engine
