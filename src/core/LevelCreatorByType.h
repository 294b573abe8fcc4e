#pragma once

#include "core/ILevelCreatorByType.h"
#include "core/LevelCreator.h"

namespace Velmora::Core {

// Builds nothing: levels of this game have no content of their own.
class LevelCreatorByType : public LevelCreator, public ILevelCreatorByType {
public:
    void Load(const LevelType* levelType) override { (void)levelType; }
};

}  // namespace Velmora::Core
