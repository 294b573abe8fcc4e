#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace Velmora::Engine {

// The far end of a truck's road: a trigger volume on the same object. A truck whose body enters
// it turns back.
class DestinationTruck : public Platform::Component {
public:
    // Authored configuration: the layers whose bodies count as trucks.
    std::uint32_t _layerMask = 0xFFFFFFFFu;

    void OnTriggerEnter(Platform::Collider& other) override;
};

}  // namespace Velmora::Engine
