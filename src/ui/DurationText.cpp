/*
 * Turns seconds into a short text of at most two units, dropping the smaller rest.
 */
#include "ui/DurationText.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>

namespace Velmora::Engine {

std::string DurationText(double seconds) {
    // 8040 seconds give 134 minutes, so "2 h 14 min". NaN and infinity become 1 minute, and the
    // cap keeps the cast within range.
    const std::int64_t minutes =
        std::isfinite(seconds) && seconds > 60.0 ? static_cast<std::int64_t>(std::min(seconds, 1e12) / 60.0) : 1;
    const std::int64_t days = minutes / (24 * 60);
    const std::int64_t hours = minutes / 60 % 24;
    const std::int64_t rest = minutes % 60;
    if (days > 0) {
        return hours > 0 ? fmt::format("{} d {} h", days, hours) : fmt::format("{} d", days);
    }
    if (hours > 0) {
        return rest > 0 ? fmt::format("{} h {} min", hours, rest) : fmt::format("{} h", hours);
    }
    return fmt::format("{} min", rest);
}

}  // namespace Velmora::Engine
