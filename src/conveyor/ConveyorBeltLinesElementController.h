#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "conveyor/ConveyorState.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class SceneObject;
class Template;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// One slat of a belt: its position value along the belt (0 up to but excluding 1) and its object.
struct BeltLineItem {
    float TF = 0.0f;
    Platform::Ref<Platform::SceneObject> lineObject;
};

// A row of slats sliding along a straight belt and wrapping from its end to its start, so the belt
// looks as if it moves. Purely visual. The belt is this object's parent: it starts at the parent's
// position, runs along its forward axis, and is as long as its local scale along that axis.
class ConveyorBeltLinesElementController : public Platform::Component {
public:
    // Authored.
    float _distance = 1.0f;
    const Platform::Template* _lineTemplate = nullptr;
    Platform::Ref<Platform::SceneObject> _content;
    float _speed = 0.0f;
    ConveyorState _state = ConveyorState::Work;

    float Speed() const { return _speed; }
    ConveyorState State() const { return _state; }
    void SetSpeed(float value) { _speed = value; }
    void SetState(ConveyorState value) { _state = value; }
    const std::vector<BeltLineItem>& Lines() const { return _lines; }

    glm::vec3 GetPositionByTF(float tf) const;
    // The height of the belt surface under `pos`, or pos.y when there is none.
    float GetPositionY(const glm::vec3& pos) const;

    void Awake() override;
    void FixedUpdate() override;

private:
    // Start, direction and length of the belt.
    glm::vec3 BeltStart() const;
    glm::vec3 BeltEnd() const;
    float BeltLength() const;
    // The belt's ends and the surface height along it, probed at fixed spacing, worked out once
    // and again only when the static colliders or the belt change: slats use them every step.
    void RefreshBelt();
    Platform::SceneObject& SlatParent() const;
    // A slat's place at `tf`, `along` being the belt from its start to its end and `last` the
    // index of the last height sample.
    glm::vec3 SlatPosition(float tf, const glm::vec3& along, float last) const;
    std::optional<float> ProbeSurface(const glm::vec3& pos) const;

    std::vector<BeltLineItem> _lines;
    glm::vec3 _start{0.0f};
    glm::vec3 _end{0.0f};
    std::vector<float> _heights;  // NaN where no surface lies under the belt
    std::uint64_t _heightsPhysicsVersion = 0;
    std::uint32_t _heightsBeltVersion = 0;
};

}  // namespace Velmora::Engine
