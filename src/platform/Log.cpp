#include "platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace Velmora::Platform::Log {

namespace {

constexpr const char* kLoggerName = "tollbrook";
// Time to the millisecond, the level, the text: enough to read a run, short enough to scan.
constexpr const char* kPattern = "%H:%M:%S.%e %^%L%$ %v";

}  // namespace

void Init(spdlog::level::level_enum level) {
    auto logger = spdlog::get(kLoggerName);
    if (!logger) {
        logger = spdlog::stderr_color_mt(kLoggerName);
        logger->set_pattern(kPattern);
        spdlog::set_default_logger(logger);
    }
    logger->set_level(level);
}

std::shared_ptr<spdlog::logger> Get() {
    if (auto logger = spdlog::get(kLoggerName)) {
        return logger;
    }
    Init(spdlog::level::info);
    return spdlog::get(kLoggerName);
}

}  // namespace Velmora::Platform::Log
