#pragma once

#include <filesystem>
#include <string>

#include "platform/Backend.h"

namespace Velmora::Platform {

// How the browser backend starts.
struct WebOptions {
    std::filesystem::path spritesDir;  // where UiQuad sprites are looked up as <name>.png
    std::string fontDirs;              // ':'-separated folders of the packed font files
    // Above zero: every frame is this long whatever the clock says (scripted runs); else real time.
    double fixedFrameSeconds = 0.0;
    // Insets in CSS pixels added to what the browser reports, to try a notch on any screen.
    SafeArea extraCssInsets;
};

}  // namespace Velmora::Platform
