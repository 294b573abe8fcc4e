/*
 * Turns browser events into pointer and lifecycle state that the game picks up by polling. The
 * constructor registers the handlers with `this` as user data; each static handler casts it back
 * and passes what it saw to the pointer, the lifecycle or the back flag. EndPoll then hands the
 * gathered state to the caller. Leaving the page takes another route: a script listener calls an
 * exported C function, which finds the object through a file-level pointer.
 */
#include "platform/web/WebInput.h"

#include <cstring>
#include <utility>

#include <emscripten.h>

namespace Velmora::Platform {
namespace {

// The exported function takes no user data, so this pointer tells it which object to notify. It is
// null outside the object's lifetime, and a pagehide then does nothing.
WebInput* gPageHideTarget = nullptr;

// html5.h has no pagehide event: the page calls back into the module for it.
// clang-format off
EM_JS(void, ListenForPageHide, (), {
    window.addEventListener("pagehide", function() { Module["_TollbrookPageHide"](); });
});
// clang-format on

}  // namespace
}  // namespace Velmora::Platform

extern "C" EMSCRIPTEN_KEEPALIVE void TollbrookPageHide() {
    if (Velmora::Platform::gPageHideTarget != nullptr) {
        Velmora::Platform::gPageHideTarget->PageHidden();
    }
}

namespace Velmora::Platform {

WebInput::WebInput(WebCanvas& canvas, std::function<void()> hidden)
    : _canvas(canvas), _hidden(std::move(hidden)) {
    const char* target = canvas.Selector();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    // Release and move are listened for on the whole document, so a drag that began on the canvas
    // still gets its end when the button comes up outside it.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    gPageHideTarget = this;
    ListenForPageHide();
}

WebInput::~WebInput() {
    // The window listener added by script is not one that the html5.h call below removes. It can
    // still fire later, and the null pointer is what stops it from reaching a destroyed object.
    gPageHideTarget = nullptr;
    emscripten_html5_remove_all_event_listeners();
}

void WebInput::EndPoll(PointerState& pointer, AppEvents& events) {
    _lifecycle.EndPoll(events);
    // Reads and clears the flag in one step, so a key press is reported by one poll; two presses
    // between polls count as one.
    events.backRequested = std::exchange(_back, false);
    pointer = _pointer.State();
}

void WebInput::Press(glm::vec2 cssPoint) {
    _pointer.MouseDown(_canvas.ToPixels(cssPoint.x, cssPoint.y));
}

void WebInput::Release(glm::vec2 cssPoint) {
    _pointer.MouseUp(_canvas.ToPixels(cssPoint.x, cssPoint.y));
}

void WebInput::PageHidden() {
    // Leaving a page can raise both visibilitychange and pagehide. The check keeps the second from
    // running the save callback again for the same departure.
    if (!_lifecycle.Paused()) {
        _lifecycle.Pause();
        if (_hidden) {
            _hidden();
        }
    }
}

void WebInput::PageShown() {
    _lifecycle.Resume();
}

// Only the touches that changed are looked at; a handled touch suppresses the mouse events the
// browser would make up from it.
EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are still down. Without this check, lifting one finger
        // would report the others as lifted too.
        if (!touch.isChanged) {
            continue;
        }
        const glm::vec2 position = input._canvas.ToPixels(touch.targetX, touch.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input._pointer.FingerDown(touch.identifier, position);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input._pointer.FingerMove(touch.identifier, position);
                break;
            // Both touchend and touchcancel arrive here, so a touch the browser takes away ends as
            // a release and does not stay pressed.
            default:
                input._pointer.FingerUp(touch.identifier, position);
                break;
        }
    }
    return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    const glm::vec2 position = input._canvas.ToPixels(event->targetX, event->targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) {
                input._pointer.MouseDown(position);
            }
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) {
                input._pointer.MouseUp(position);
            }
            return EM_FALSE;
        default:
            input._pointer.MouseMove(position);
            return EM_FALSE;
    }
}

EM_BOOL WebInput::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    // A held key sends repeats, which are ignored so that one long press asks for back once.
    if (!event->repeat && (std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "GoBack") == 0 ||
                           std::strcmp(event->key, "BrowserBack") == 0)) {
        input._back = true;
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    auto& input = *static_cast<WebInput*>(self);
    if (event->hidden) {
        input.PageHidden();
    } else {
        input.PageShown();
    }
    return EM_FALSE;
}

}  // namespace Velmora::Platform
