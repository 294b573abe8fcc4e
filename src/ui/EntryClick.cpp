/*
 * Activates the object once at start, then polls the pointer each frame to bring it back.
 */
#include "ui/EntryClick.h"

#include "platform/World.h"

namespace Velmora::Engine {

void EntryClick::Start() {
    if (_object) {
        _object->SetActive(true);
    }
}

void EntryClick::Update() {
    if (_object && GetWorld().Pointer().wentDown && !_object->ActiveInHierarchy()) {
        _object->SetActive(true);
    }
}

}  // namespace Velmora::Engine
