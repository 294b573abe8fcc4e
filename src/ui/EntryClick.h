#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Engine {

// Shows an object on the first frame and again on every press while it is hidden (a hint that
// comes back when the player touches the screen).
class EntryClick : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::SceneObject> _object;

    void Start() override;
    void Update() override;
};

}  // namespace Velmora::Engine
