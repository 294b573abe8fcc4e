#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "conveyor/PostSubjectPriceType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/MeshRenderer.h"
#include "platform/Ref.h"

namespace Velmora {
class PostSubjectType;
}

namespace Velmora::Engine {

class ConveyorBeltElementController;

// A parcel: its kind, its price type (shown by the renderer's material; gold shines), the belt
// element that holds it, and its own destruction notice so that every list holding it can let go.
class PostSubject : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Platform::MeshRenderer> _meshRenderer;
    Platform::Material _defaultMaterial;
    Platform::Material _goldMaterial;
    PostSubjectPriceType _priceType = PostSubjectPriceType::Default;

    // Set while a belt element offers the parcel to the next element.
    bool IsTransfering = false;

    Platform::Event<PostSubject&> OnDestroyEvent;
    Platform::Event<> OnClick;

    Velmora::PostSubjectType* PostSubjectType() const { return _postSubjectType; }
    PostSubjectPriceType PriceType() const { return _priceType; }
    const Platform::Ref<Engine::ConveyorBeltElementController>& ConveyorBeltElementController() const {
        return _conveyorBeltElementController;
    }
    const Platform::Ref<Engine::ConveyorBeltElementController>& PreviousConveyorBeltElementController()
        const {
        return _previousConveyorBeltElementController;
    }

    void SetPostSubjectType(Velmora::PostSubjectType* postSubjectType) { _postSubjectType = postSubjectType; }
    void SetPriceType(PostSubjectPriceType value);
    // The current holder becomes the previous one.
    void SetConveyorBeltElementController(Platform::Ref<Engine::ConveyorBeltElementController> holder);
    void Click();
    // Queues a direction for the next fixed step; the queued directions are averaged.
    void MoveToDirection(const glm::vec3& direction, float speed);

    void FixedUpdate() override;
    void OnDestroy() override;

private:
    std::vector<glm::vec3> _directions;
    float _speed = 0.0f;
    Velmora::PostSubjectType* _postSubjectType = nullptr;
    Platform::Ref<Engine::ConveyorBeltElementController> _conveyorBeltElementController;
    Platform::Ref<Engine::ConveyorBeltElementController> _previousConveyorBeltElementController;
    bool _destroyAnnounced = false;
};

}  // namespace Velmora::Engine
