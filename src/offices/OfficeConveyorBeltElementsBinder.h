#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class IOfficeStockRoom;
class Office;
class OfficeConveyorBeltElementController;
class OfficesManager;

// Joins the location's office belt elements to their offices as the offices open: an element
// authored for a position gets the office created there, and the office's collector takes the
// parcels that reach the element's end, as it takes those of the office's curve branch.
class OfficeConveyorBeltElementsBinder : public Platform::Component {
public:
    struct Binding {
        Platform::Ref<OfficeConveyorBeltElementController> element;
        int idInLocation = 0;
    };

    // Authored.
    Platform::Ref<OfficesManager> _officesManager;
    std::vector<Binding> _bindings;

    void OnCreatedOffice(IOfficeStockRoom& created);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora::Engine
