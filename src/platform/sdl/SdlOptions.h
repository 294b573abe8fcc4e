#pragma once

#include <filesystem>
#include <string>

#include "platform/Backend.h"

namespace Velmora::Platform {

// How the window backend opens its window. The defaults are a phone-shaped portrait window.
struct SdlOptions {
    int width = 540;
    int height = 960;
    std::string title = "Tollbrook Post";
    bool vsync = true;
    bool resizable = true;
    bool highDpi = true;
    int msaaSamples = 4;               // 0 turns it off; more than the driver has is clamped
    bool msaaOnSoftwareGl = false;     // software rasterisers pay per sample, so they skip it unless asked
    std::filesystem::path spritesDir;  // where UiQuad sprites are looked up as <name>.png
    SafeArea safeArea;                 // lets the desktop pretend to have a notch
};

}  // namespace Velmora::Platform
