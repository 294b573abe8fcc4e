#pragma once

#include "app/PlayOptions.h"

namespace Velmora::App {

// Plays the game (window or headless) as the options say; returns the process exit code.
int RunPlay(const PlayOptions& options);

}  // namespace Velmora::App
