/*
 * Connects belt elements to offices at the moment each office is announced. Awake subscribes to
 * the offices manager and OnDestroy unsubscribes; the handler compares the office's position
 * number with the authored bindings, so that number has to be set before the event is raised, as
 * OfficesManager::Configure does.
 */
#include "offices/OfficeConveyorBeltElementsBinder.h"

#include "conveyor/OfficeConveyorBeltElementController.h"
#include "conveyor/PostSubjectsCollector.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"

namespace Velmora::Engine {

void OfficeConveyorBeltElementsBinder::Awake() {
    if (_officesManager) {
        _officesManager->OnCreatedOffice.Subscribe(this, &OfficeConveyorBeltElementsBinder::OnCreatedOffice);
    }
}

void OfficeConveyorBeltElementsBinder::OnDestroy() {
    if (_officesManager) {
        _officesManager->OnCreatedOffice.Unsubscribe(this,
                                                     &OfficeConveyorBeltElementsBinder::OnCreatedOffice);
    }
}

// The offices manager announces its offices as the conveyor sees them; each is an Office.
void OfficeConveyorBeltElementsBinder::OnCreatedOffice(IOfficeStockRoom& created) {
    Office& office = static_cast<Office&>(created);
    for (const Binding& binding : _bindings) {
        OfficeConveyorBeltElementController* element = binding.element.Get();
        // The loop goes on after a match, so two elements authored for one position both get the
        // office.
        if (element == nullptr || binding.idInLocation != office.IdInLocation()) {
            continue;
        }
        element->SetOffice(Platform::Ref<IOfficeStockRoom>(&office));
        // The collector itself is the subscriber, so parcels reach it without passing through this
        // binder.
        if (PostSubjectsCollector* collector = office._postSubjectsCollector.Get()) {
            element->OnEndPathPostSubject.Subscribe(collector, &PostSubjectsCollector::OnEndPathPostSubject);
        }
    }
}

}  // namespace Velmora::Engine
