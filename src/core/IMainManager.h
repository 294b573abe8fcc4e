#pragma once

#include <functional>

#include "platform/Event.h"

namespace Velmora::Platform {
class Container;
}

namespace Velmora::Core {

// Runs the start-up sequence: interface, saved location, saved level.
class IMainManager {
public:
    virtual ~IMainManager() = default;

    virtual void Run() = 0;
    virtual void Ready() = 0;
    virtual void SetReInjectAction(std::function<void()> action) = 0;
    virtual void SetContainer(Platform::Container& container) = 0;

    Platform::Event<> OnRun;
};

}  // namespace Velmora::Core
