#include "offices/DestinationTruck.h"

#include "offices/Truck.h"
#include "platform/Collider.h"
#include "platform/SceneObject.h"

namespace Velmora::Engine {

void DestinationTruck::OnTriggerEnter(Platform::Collider& other) {
    const Platform::SceneObject& body = other.Owner();
    if (((layerMask >> body.Layer()) & 1u) == 0) {
        return;
    }
    if (Truck* truck = body.GetComponentInParent<Truck>()) {
        truck->OnReachedDestination();
    }
}

}  // namespace Velmora::Engine
