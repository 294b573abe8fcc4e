#pragma once

namespace Velmora::Core {

// Sets the interface up for the current location; runs on every injection.
class IInterfaceController {
public:
    virtual ~IInterfaceController() = default;

    virtual void Init() = 0;
};

}  // namespace Velmora::Core
