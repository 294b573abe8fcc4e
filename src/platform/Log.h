#pragma once

#include <memory>

#include <spdlog/spdlog.h>

namespace Velmora::Platform::Log {

// The one logger of the game, named "tollbrook", writing to stderr. Init also makes it spdlog's
// default logger, so code logs through spdlog's own calls (spdlog::info, spdlog::error, ...).
// Calling Init again only changes the level.
void Init(spdlog::level::level_enum level);

// The logger; initialises it at info level when Init has not run yet (tests, tools).
std::shared_ptr<spdlog::logger> Get();

}  // namespace Velmora::Platform::Log
