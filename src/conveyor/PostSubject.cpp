/*
 * Holds a parcel's state and moves it. Callers queue directions through MoveToDirection, and the
 * next FixedUpdate turns the whole queue into one ground-plane step. Setters keep the shown
 * material and the current and previous belt holders in step with the parcel, while clicks and
 * destruction go out as events.
 */
#include "conveyor/PostSubject.h"

#include "platform/Collider.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
// The engine's vector equality: below this squared length a sum counts as zero.
constexpr float kZeroSquared = 9.9999994e-11f;
constexpr float kNormalizeEpsilon = 1e-5f;
}  // namespace

void PostSubject::SetPriceType(PostSubjectPriceType value) {
    if (_meshRenderer) {
        if (value == PostSubjectPriceType::Gold) {
            _meshRenderer->SetMaterial(_goldMaterial);
        } else if (value == PostSubjectPriceType::Default) {
            _meshRenderer->SetMaterial(_defaultMaterial);
        }
    }
    // Stored even without a renderer, so the price holds for a parcel that can't show it.
    _priceType = value;
}

void PostSubject::SetConveyorBeltElementController(
    Platform::Ref<Engine::ConveyorBeltElementController> holder) {
    // The old holder must be saved before the move overwrites it.
    _previousConveyorBeltElementController = _conveyorBeltElementController;
    _conveyorBeltElementController = std::move(holder);
}

void PostSubject::Click() {
    OnClick.Invoke();
}

void PostSubject::MoveToDirection(const glm::vec3& direction, float speed) {
    _directions.push_back(direction);
    // One speed serves the whole queue: the last caller's wins.
    _speed = speed;
}

void PostSubject::FixedUpdate() {
    if (_directions.empty()) {
        return;
    }
    glm::vec3 sum(0.0f);
    for (const glm::vec3& direction : _directions) {
        sum += direction;
    }
    // Opposite directions cancel out: nothing moves and they wait for the next step.
    if (glm::dot(sum, sum) < kZeroSquared) {
        return;
    }
    const glm::vec3 average = sum / static_cast<float>(_directions.size());
    _directions.clear();
    const float length = glm::length(average);
    // Several tiny directions can pass the sum check yet average below the epsilon; the queue is
    // then spent without a move.
    const glm::vec3 direction = length > kNormalizeEpsilon ? average / length : glm::vec3(0.0f);

    Platform::SceneObject& self = Owner();
    const glm::vec3 current = self.Position();
    const glm::vec3 target = current + direction * _speed;
    const glm::vec3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    // At speed 2 and a 0.02 s step, the target lies 2 units ahead but the parcel advances 0.04.
    const float maxStep = _speed * GetWorld().Time().FixedDeltaTime();
    const glm::vec3 next =
        (distance <= maxStep || distance == 0.0f) ? target : current + toTarget / distance * maxStep;
    // Only the ground-plane position changes here; the height stays as it is.
    const glm::vec3 placed(next.x, current.y, next.z);
    if (auto* body = GetComponent<Platform::KinematicBody>()) {
        body->MovePosition(placed);
    }
    self.SetPosition(placed);
}

void PostSubject::OnDestroy() {
    if (_destroyAnnounced) {
        return;
    }
    // Set before the event, so a listener that leads back here can't announce twice.
    _destroyAnnounced = true;
    OnDestroyEvent.Invoke(*this);
}

}  // namespace Velmora::Engine
