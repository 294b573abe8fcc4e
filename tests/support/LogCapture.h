/*
 * Adds a sink of its own to the game's logger for the life of the object and collects the messages
 * in a string. The destructor takes out that sink and restores the level.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>

#include "platform/Log.h"

namespace Velmora::Testing {

// Catches what the game logs while it lives, at every level from `level` up.
class LogCapture {
public:
    explicit LogCapture(spdlog::level::level_enum level = spdlog::level::info)
        : _sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(_text)),
          _previous(Platform::Log::Get()->level()) {
        // The bare message, without time or level.
        _sink->set_pattern("%v");
        Platform::Log::Get()->sinks().push_back(_sink);
        // The level is only ever lowered: info over warn gives info, while over debug it stays
        // debug.
        Platform::Log::Get()->set_level(std::min(level, _previous));
    }
    ~LogCapture() {
        auto& sinks = Platform::Log::Get()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), _sink), sinks.end());
        Platform::Log::Get()->set_level(_previous);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::string Text() const { return _text.str(); }

private:
    // Declared before the sink, which holds a reference to it.
    std::ostringstream _text;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> _sink;
    spdlog::level::level_enum _previous;
};

}  // namespace Velmora::Testing
