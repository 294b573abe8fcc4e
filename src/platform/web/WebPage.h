#pragma once

#include <string>

namespace Velmora::Platform::WebPage {

// The page address's query without its '?'.
std::string Query();
// Puts `text` into the page's <pre id="elementId">, adding the element when it is missing.
void ShowText(const std::string& elementId, const std::string& text);
// Milliseconds since the page started loading.
double MillisecondsSinceStart();

}  // namespace Velmora::Platform::WebPage
