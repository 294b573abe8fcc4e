#pragma once

#include "conveyor/IOfficeStockRoom.h"
#include "platform/Event.h"

namespace Velmora::Engine {

// Announces every office of the location once it has been created and configured; the conveyor
// manager wires the office's branch to the active loop. The offices manager implements it.
class IOfficeCreatedNotifier {
public:
    virtual ~IOfficeCreatedNotifier() = default;

    Platform::Event<IOfficeStockRoom&> OnCreatedOffice;
};

}  // namespace Velmora::Engine
