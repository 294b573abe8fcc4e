#include "core/DontDestroy.h"

#include "platform/World.h"

namespace Velmora::MyCode {

void DontDestroy::Awake() {
    GetWorld().DontDestroyOnSceneChange(Owner());
}

}  // namespace Velmora::MyCode
