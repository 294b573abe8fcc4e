/*
 * Hands its owner to the world when the component awakes.
 */
#include "core/DontDestroy.h"

#include "platform/World.h"

namespace Velmora::Core {

void DontDestroy::Awake() {
    GetWorld().DontDestroyOnSceneChange(Owner());
}

}  // namespace Velmora::Core
