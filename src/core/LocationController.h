#pragma once

#include "core/ILocationController.h"
#include "platform/Component.h"

namespace Velmora::Core {

// Marks the objects of a location.
class LocationController : public Platform::Component, public ILocationController {};

}  // namespace Velmora::Core
