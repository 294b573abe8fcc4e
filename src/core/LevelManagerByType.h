#pragma once

#include "core/LevelManager.h"

namespace Velmora {
class LevelTypesManager;
}

namespace Velmora::Core {

class ILevelCreator;

// Levels from the level catalog: a level above the catalog's size wraps to 1, and each level is
// built by a level creator from its catalog entry.
class LevelManagerByType : public LevelManager {
public:
    void Inject(Platform::Container& container) override;

    void FindAndLoadLevel(int levelId) override;
    int GetMaxLevel() override;

private:
    Platform::Ref<LevelTypesManager> _levelTypesManager;
    Platform::Ref<ILevelCreator> _levelCreator;
};

}  // namespace Velmora::Core
