#pragma once

#include <glm/glm.hpp>

#include "platform/Backend.h"

namespace Velmora::Platform {

// The pointer across polls: held and position persist, the edges belong to one poll. A press
// and release within one poll report both edges.
class PointerTracker {
public:
    void BeginPoll();
    void Press(glm::vec2 position);
    void Release(glm::vec2 position);
    void Move(glm::vec2 position);

    const PointerState& State() const { return _state; }

private:
    PointerState _state;
};

}  // namespace Velmora::Platform
