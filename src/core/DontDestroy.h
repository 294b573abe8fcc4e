#pragma once

#include "platform/Component.h"

namespace Velmora::Core {

// Keeps its object when the scenes change.
class DontDestroy : public Platform::Component {
public:
    void Awake() override;
};

}  // namespace Velmora::Core
