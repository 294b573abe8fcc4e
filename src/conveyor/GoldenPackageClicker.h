#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Velmora {
class SceneObjectClickController;
}

namespace Velmora::Engine {

class PostSubject;

// Taps on golden parcels: the tapped parcel's own click, then OnClick for the listeners (the
// interface pays the bonus), then the parcel leaves the game. Other taps do nothing.
class GoldenPackageClicker : public Platform::Component {
public:
    // Authored: a detector casting against the parcels' layer, for any object.
    Platform::Ref<Velmora::SceneObjectClickController> _sceneObjectClickController;

    Platform::Event<PostSubject&> OnClick;

    void OnPointerClick(const Platform::PointerEventData& eventData);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora::Engine
