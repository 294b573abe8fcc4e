#pragma once

#include <functional>

#include <emscripten/html5.h>

#include "platform/AppLifecycle.h"
#include "platform/Backend.h"
#include "platform/PointerInput.h"
#include "platform/web/WebCanvas.h"

namespace Velmora::Platform {

// The page's events onto the pointer and the application events: touches (the first finger
// drives the pointer) and the left mouse button on the canvas, Escape and the browser's Back key
// as the back event, and the page going to the background (hidden or left) as a pause.
class WebInput {
public:
    // `hidden` runs inside the event that hid the page, so the game can save before the browser
    // stops running it.
    WebInput(WebCanvas& canvas, std::function<void()> hidden);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void BeginPoll() { _pointer.BeginPoll(); }
    void EndPoll(PointerState& pointer, AppEvents& events);

    // Scripted presses, in CSS pixels of the canvas, through the same path as the mouse.
    void Press(glm::vec2 cssPoint);
    void Release(glm::vec2 cssPoint);

    void PageHidden();
    void PageShown();

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    WebCanvas& _canvas;
    std::function<void()> _hidden;
    PointerInput _pointer;
    AppLifecycle _lifecycle;
    bool _back = false;
};

}  // namespace Velmora::Platform
