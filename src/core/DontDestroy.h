#pragma once

#include "platform/Component.h"

namespace Velmora::MyCode {

// Keeps its object when the scenes change.
class DontDestroy : public Platform::Component {
public:
    void Awake() override;
};

}  // namespace Velmora::MyCode
