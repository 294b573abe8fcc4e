/*
 * Small bridges between C++ and the page. Strings come out of JavaScript as malloc'ed UTF-8 that
 * the C++ side copies and frees, and text goes in as the content of a pre element. The live-state
 * callback is shared through a function-local static, and an exported function runs it when a page
 * script asks.
 */
#include "platform/web/WebPage.h"

#include <cstdlib>
#include <utility>

#include <emscripten.h>

namespace Velmora::Platform::WebPage {
namespace {

// clang-format off
EM_JS(char*, PageQuery, (), {
    var text = window.location.search;
    if (text.charAt(0) === "?") text = text.substring(1);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(char*, PageOrigin, (), {
    var text = window.location.origin;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

std::string Taken(char* text) {
    // Takes ownership of `text`, which must come from the module's malloc, as the two functions
    // above allocate it.
    std::string copy(text);
    std::free(text);
    return copy;
}

// clang-format off
EM_JS(void, SetPreText, (const char* id, const char* text), {
    var name = UTF8ToString(id);
    var element = document.getElementById(name);
    if (!element) {
        element = document.createElement("pre");
        element.id = name;
        document.body.appendChild(element);
    }
    element.textContent = UTF8ToString(text);
});
// clang-format on

// clang-format off
EM_JS(double, PageNow, (), { return performance.now(); });
// clang-format on

std::function<std::string()>& LiveState() {
    // Built on first use and empty until SetLiveState is called.
    static std::function<std::string()> state;
    return state;
}

}  // namespace

void SetLiveState(std::function<std::string()> state) {
    LiveState() = std::move(state);
}

std::string Query() {
    return Taken(PageQuery());
}

std::string Origin() {
    return Taken(PageOrigin());
}

void ShowText(const std::string& elementId, const std::string& text) {
    SetPreText(elementId.c_str(), text.c_str());
}

double MillisecondsSinceStart() {
    return PageNow();
}

}  // namespace Velmora::Platform::WebPage

extern "C" EMSCRIPTEN_KEEPALIVE void TollbrookShowState() {
    using namespace Velmora::Platform::WebPage;
    // Calling an empty std::function is an error, so nothing is shown until a callback is set.
    if (LiveState()) {
        ShowText("live-state", LiveState()());
    }
}
