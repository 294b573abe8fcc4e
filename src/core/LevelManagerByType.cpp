/*
 * Specialises level loading for a catalog: the requested id is looked up there and the entry goes
 * to the bound creator.
 */
#include "core/LevelManagerByType.h"

#include <stdexcept>

#include "catalogs/LevelTypesManager.h"
#include "core/ILevelCreator.h"
#include "core/ILevelCreatorByType.h"
#include "platform/Container.h"

namespace Velmora::Core {

void LevelManagerByType::Inject(Platform::Container& container) {
    LevelManager::Inject(container);
    _levelTypesManager = container.Resolve<LevelTypesManager>();
    _levelCreator = container.TryResolve<ILevelCreator>();
}

void LevelManagerByType::FindAndLoadLevel(int levelId) {
    // The cast also gives null for an unbound creator, so both cases end in the throw.
    auto* creator = dynamic_cast<ILevelCreatorByType*>(_levelCreator.Get());
    if (creator == nullptr) {
        throw std::logic_error("LevelManagerByType: no level creator that builds levels by type is bound");
    }
    creator->Load(_levelTypesManager->GetById(levelId));
}

// With 5 entries, level 6 loads as 1.
int LevelManagerByType::GetMaxLevel() {
    return _levelTypesManager->Count();
}

}  // namespace Velmora::Core
