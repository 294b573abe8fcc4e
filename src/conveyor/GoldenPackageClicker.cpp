/*
 * Turns clicks from the detector into collected gold parcels, listening from Awake until
 * OnDestroy; a click that hit nothing, something other than a parcel, or a parcel of another price
 * type is dropped.
 */
#include "conveyor/GoldenPackageClicker.h"

#include "conveyor/PostSubject.h"
#include "input/SceneObjectClickController.h"
#include "platform/World.h"

namespace Velmora::Engine {

void GoldenPackageClicker::Awake() {
    if (_sceneObjectClickController) {
        _sceneObjectClickController->OnPointerClickEvent.Subscribe(this,
                                                                   &GoldenPackageClicker::OnPointerClick);
    }
}

void GoldenPackageClicker::OnDestroy() {
    if (_sceneObjectClickController) {
        _sceneObjectClickController->OnPointerClickEvent.Unsubscribe(this,
                                                                     &GoldenPackageClicker::OnPointerClick);
    }
}

void GoldenPackageClicker::OnPointerClick(const Platform::PointerEventData& eventData) {
    Platform::SceneObject* pressed = eventData.pointerPressRaycast.gameObject.Get();
    PostSubject* postSubject = pressed != nullptr ? pressed->GetComponent<PostSubject>() : nullptr;
    if (postSubject == nullptr || postSubject->PriceType() != PostSubjectPriceType::Gold) {
        return;
    }
    postSubject->Click();
    OnClick.Invoke(*postSubject);
    // Destruction comes last because the parcel's own click and the OnClick listeners both work on
    // the parcel by reference and need it intact.
    GetWorld().Destroy(postSubject->Owner());
}

}  // namespace Velmora::Engine
