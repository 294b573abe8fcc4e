#pragma once

#include <nlohmann/json.hpp>

#include "platform/Backend.h"

namespace Velmora::Platform {
class World;
}

namespace Velmora::App {

// What a script driving the page needs beside the state dump: the canvas, where each office's
// building is on it (CSS pixels, where a tap hits it), which office's window is open, where the
// x2 booster's button is while an advertisement is ready, and the HTTP client's counts.
nlohmann::ordered_json PageReport(Platform::World& world, Platform::IDevice& device, double pixelRatio);

}  // namespace Velmora::App
