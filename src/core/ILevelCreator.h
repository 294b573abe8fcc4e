#pragma once

namespace Velmora::Core {

// Marks a component that builds the content of a level.
class ILevelCreator {
public:
    virtual ~ILevelCreator() = default;
};

}  // namespace Velmora::Core
