#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Backend.h"

namespace Velmora::App {

// A press and release of the pointer at a canvas point (CSS pixels) on a frame and the next.
struct PageTap {
    glm::vec2 point{0.0f};
    int frame = 0;
};

// What the game's web page was asked to do by its address, for scripted runs:
// `frames=N` runs N frames, then shows the state dump and stops; `save=fresh` starts from an
// empty save; `tap=X,Y@F` (repeatable) taps the canvas; `inset=L,T,R,B` pretends a notch (CSS
// pixels added to the browser's safe area); `location=N` starts in location N; `revenue=page`
// sends the revenue reports to the server that served the page (no other address can be given,
// so a link cannot send them elsewhere).
struct PageOptions {
    std::optional<int> frames;
    bool freshSave = false;
    std::vector<PageTap> taps;
    Platform::SafeArea insets;
    std::optional<int> location;
    bool revenueToPage = false;
};

// Parses the query of the page's address (without '?'); unknown names are ignored, as pages'
// addresses often carry others. Throws std::invalid_argument naming the part that is wrong.
PageOptions ParsePageOptions(std::string_view query);

}  // namespace Velmora::App
