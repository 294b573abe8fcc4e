#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/AppLifecycle.h"
#include "platform/Backend.h"
#include "platform/PointerInput.h"

namespace Velmora::Platform {

// Maps SDL's events to the pointer and the application events. The left mouse button and the
// first finger down drive the pointer; positions are in drawable (physical) pixels.
class SdlInput {
public:
    explicit SdlInput(SDL_Window* window);

    void BeginPoll();
    // A press the developer overlay takes for itself does not reach the game.
    void Handle(const SDL_Event& event, bool overlayTakesPointer, AppEvents& events);
    void EndPoll(PointerState& pointer, AppEvents& events);

private:
    void HandleMouse(const SDL_Event& event, bool overlayTakesPointer);
    void HandleFinger(const SDL_Event& event, bool overlayTakesPointer);
    void HandleWindow(const SDL_WindowEvent& event);
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromFinger(float x, float y) const;

    SDL_Window* _window;
    glm::vec2 _windowToPixels{1.0f};
    glm::vec2 _drawableSize{0.0f};
    PointerInput _pointer;
    AppLifecycle _lifecycle;
};

}  // namespace Velmora::Platform
