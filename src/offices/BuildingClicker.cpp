/*
 * Relays a click detector's pointer event as an event without arguments.
 */
#include "offices/BuildingClicker.h"

#include "input/SceneObjectClickController.h"

namespace Velmora::Engine {

void BuildingClicker::Awake() {
    if (_sceneObjectClickController) {
        _sceneObjectClickController->OnPointerClickEvent.Subscribe(this, &BuildingClicker::OnPointerClick);
    }
}

// Takes back the subscription from Awake, so the detector does not call a destroyed component; the
// detector itself is optional.
void BuildingClicker::OnDestroy() {
    if (_sceneObjectClickController) {
        _sceneObjectClickController->OnPointerClickEvent.Unsubscribe(this, &BuildingClicker::OnPointerClick);
    }
}

void BuildingClicker::OnPointerClick(const Platform::PointerEventData& eventData) {
    (void)eventData;
    OnClick.Invoke();
}

}  // namespace Velmora::Engine
