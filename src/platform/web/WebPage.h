#pragma once

#include <functional>
#include <string>

namespace Velmora::Platform::WebPage {

// The page address's query without its '?'.
std::string Query();
// The scheme, host and port the page was served from ("http://127.0.0.1:8080").
std::string Origin();
// Puts `text` into the page's <pre id="elementId">, adding the element when it is missing.
void ShowText(const std::string& elementId, const std::string& text);
// Milliseconds since the page started loading.
double MillisecondsSinceStart();
// What `Module._TollbrookShowState()` puts into <pre id="live-state"> when a script calls it, so a
// script can read the game while it plays (the app shows the state dump and the page report).
void SetLiveState(std::function<std::string()> state);

}  // namespace Velmora::Platform::WebPage
