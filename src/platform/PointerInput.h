#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/Backend.h"
#include "platform/PointerTracker.h"

namespace Velmora::Platform {

// The mouse and the touches of a screen onto the one pointer: the left button, or the first
// finger down, drives it; other fingers are ignored until that one lifts or is cancelled.
// Positions are physical pixels. A press that `blocked` (a tool over the game took it) is not
// seen, while releases always are, so the pointer never stays held.
class PointerInput {
public:
    void BeginPoll() { _tracker.BeginPoll(); }

    void MouseDown(glm::vec2 position, bool blocked = false);
    void MouseUp(glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void FingerDown(std::int64_t finger, glm::vec2 position, bool blocked = false);
    // A lifted or cancelled finger.
    void FingerUp(std::int64_t finger, glm::vec2 position);
    void FingerMove(std::int64_t finger, glm::vec2 position);

    const PointerState& State() const { return _tracker.State(); }

private:
    PointerTracker _tracker;
    std::optional<std::int64_t> _finger;
};

}  // namespace Velmora::Platform
