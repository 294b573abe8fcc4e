/*
 * Translates SDL events into one pointer in drawable pixels plus application events. BeginPoll has
 * to run before the events are handled, because it refreshes the scales that turn window and
 * finger coordinates into pixels; EndPoll then hands out the result. Mouse and touch feed the same
 * pointer, and window focus and app state changes feed the lifecycle.
 */
#include "platform/sdl/SdlInput.h"

namespace Velmora::Platform {

SdlInput::SdlInput(SDL_Window* window) : _window(window) {}

void SdlInput::BeginPoll() {
    glm::ivec2 window{0};
    glm::ivec2 drawable{0};
    SDL_GetWindowSize(_window, &window.x, &window.y);
    SDL_GL_GetDrawableSize(_window, &drawable.x, &drawable.y);
    _drawableSize = glm::vec2(drawable);
    // A window of 800 x 600 with a 1600 x 1200 drawable gives a factor of 2, so a click at (100,
    // 50) lands on pixel (200, 100). A size of zero falls back to 1 to avoid dividing by it.
    _windowToPixels =
        window.x > 0 && window.y > 0 ? glm::vec2(drawable) / glm::vec2(window) : glm::vec2(1.0f);
    _pointer.BeginPoll();
}

void SdlInput::Handle(const SDL_Event& event, bool overlayTakesPointer, AppEvents& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quitRequested = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0) {
                // Flips the flag instead of setting it, so an even number of presses in one poll
                // leaves the overlay as it was. Key repeats are ignored, or holding the key would
                // make it flicker.
                events.toggleDeveloperOverlay = !events.toggleDeveloperOverlay;
            }
            if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) &&
                event.key.repeat == 0) {
                events.backRequested = true;
            }
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            _lifecycle.Pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            _lifecycle.Resume();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event, overlayTakesPointer);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event, overlayTakesPointer);
            break;
        default:
            break;
    }
}

void SdlInput::EndPoll(PointerState& pointer, AppEvents& events) {
    _lifecycle.EndPoll(events);
    pointer = _pointer.State();
}

// Touches also arrive as synthetic mouse events; those are skipped for the finger events.
void SdlInput::HandleMouse(const SDL_Event& event, bool overlayTakesPointer) {
    if (event.type == SDL_MOUSEMOTION) {
        // Motion is passed on even when the overlay takes the pointer; only presses are held back.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            _pointer.Move(FromWindow(event.motion.x, event.motion.y));
        }
        return;
    }
    const SDL_MouseButtonEvent& button = event.button;
    if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const glm::vec2 position = FromWindow(button.x, button.y);
    // A release goes through regardless of the overlay, so a press that began outside it does not
    // stay held when the button comes up over it.
    if (event.type == SDL_MOUSEBUTTONUP) {
        _pointer.Release(position);
    } else if (!overlayTakesPointer) {
        _pointer.Press(position);
    }
}

void SdlInput::HandleFinger(const SDL_Event& event, bool overlayTakesPointer) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const glm::vec2 position = FromFinger(finger.x, finger.y);
    if (event.type == SDL_FINGERDOWN) {
        // The first finger down owns the pointer until it lifts; further fingers are ignored. One
        // that lands while the overlay takes the pointer is not adopted, so its later motion and
        // release are dropped below.
        if (!_finger && !overlayTakesPointer) {
            _finger = finger.fingerId;
            _pointer.Press(position);
        }
        return;
    }
    if (!_finger || *_finger != finger.fingerId) {
        return;
    }
    if (event.type == SDL_FINGERUP) {
        // Frees the slot for the next finger to go down; a second finger already resting on the
        // screen does not take over.
        _finger.reset();
        _pointer.Release(position);
    } else {
        _pointer.Move(position);
    }
}

// Losing focus pauses just as minimising does, and either regaining focus or being restored
// resumes.
void SdlInput::HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            _lifecycle.Pause();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            _lifecycle.Resume();
            break;
        default:
            break;
    }
}

glm::vec2 SdlInput::FromWindow(int x, int y) const {
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * _windowToPixels;
}

// SDL reports finger positions as fractions of the window, so 0.5 across a 1600 px wide drawable
// is pixel 800; the window-to-pixel factor must not be applied as well.
glm::vec2 SdlInput::FromFinger(float x, float y) const {
    return glm::vec2(x, y) * _drawableSize;
}

}  // namespace Velmora::Platform
