#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Velmora {
class SceneObjectClickController;
}

namespace Velmora::Engine {

// The tap target of an office building: every click of its detector is an OnClick.
class BuildingClicker : public Platform::Component {
public:
    // Authored.
    Platform::Ref<Velmora::SceneObjectClickController> _sceneObjectClickController;

    Platform::Event<> OnClick;

    void OnPointerClick(const Platform::PointerEventData& eventData);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora::Engine
