#pragma once

namespace Velmora::Core {

// Marks the objects of a location.
class ILocationController {
public:
    virtual ~ILocationController() = default;
};

}  // namespace Velmora::Core
