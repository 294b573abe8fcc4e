/*
 * Filters bodies entering the trigger by layer and tells the truck they belong to that it has
 * arrived.
 */
#include "offices/DestinationTruck.h"

#include "offices/Truck.h"
#include "platform/Collider.h"
#include "platform/Layers.h"
#include "platform/SceneObject.h"

namespace Velmora::Engine {

void DestinationTruck::OnTriggerEnter(Platform::Collider& other) {
    const Platform::SceneObject& body = other.Owner();
    if (!Platform::LayerMask::Contains(_layerMask, body.Layer())) {
        return;
    }
    // The collider may sit on a child of the truck.
    if (Truck* truck = body.GetComponentInParent<Truck>()) {
        truck->OnReachedDestination();
    }
}

}  // namespace Velmora::Engine
