#pragma once

namespace Velmora {
class LevelType;
}

namespace Velmora::Core {

// A level creator that builds a level from its catalog entry.
class ILevelCreatorByType {
public:
    virtual ~ILevelCreatorByType() = default;

    // `levelType` is empty when the catalog has no such level.
    virtual void Load(const LevelType* levelType) = 0;
};

}  // namespace Velmora::Core
