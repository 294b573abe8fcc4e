/*
 * Plays the configured state on Start and destroys the owning object from the animator's callback;
 * without an animator the object is destroyed at once.
 */
#include "ui/OneShotAnimation.h"

#include "platform/World.h"
#include "platform/ui/Animator.h"

namespace Velmora::Engine {

void OneShotAnimation::Start() {
    Platform::Animator* source = _animator.Get();
    if (source == nullptr) {
        GetWorld().Destroy(Owner());
        return;
    }
    source->Play(_state, [effect = Platform::Ref<OneShotAnimation>(this)] {
        if (OneShotAnimation* self = effect.Get()) {
            self->GetWorld().Destroy(self->Owner());
        }
    });
}

}  // namespace Velmora::Engine
