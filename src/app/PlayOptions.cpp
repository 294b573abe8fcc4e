/*
 * Turns command-line text into the fields of a PlayOptions. CLI11 runs an option's check on the
 * raw text first and converts the value only if the check returned an empty string. The number
 * checks share one method: std::from_chars must consume the whole text and the value must lie in
 * range, otherwise they return a message. ParseWindowSize parses and refuses in one step instead,
 * by throwing.
 */
#include "app/PlayOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Velmora::App {

namespace {
int ParseDimension(std::string_view text, const std::string& whole) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means trailing text: in "540x960x2" the second half is "960x2",
    // reading stops at the 'x' and the size is refused. An empty half, as in "540x", or a number
    // too big for int sets the error code.
    if (error != std::errc() || end != text.data() + text.size() || value < 64 || value > 16384) {
        throw CLI::ValidationError("--window",
                                   "expected WIDTHxHEIGHT with sizes 64..16384, got '" + whole + "'");
    }
    return value;
}
}  // namespace

CLI::Validator WholeNumberIn(std::int64_t min, std::int64_t max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    return CLI::Validator(
        [min, max, range](const std::string& text) -> std::string {
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Both bounds are accepted. from_chars skips no spaces and takes no leading '+', so "
            // 5" and "+5" are refused, and so is "5s", where reading stops at the 's'.
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
                value > max) {
                return "expected a whole number from " + range + ", got '" + text + "'";
            }
            return {};
        },
        "INT " + range);
}

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The empty test has to come before front(), which is undefined on an empty string.
            // One above the maximum, 18446744073709551616, comes back as an out-of-range error
            // instead of wrapping to 0.
            if (text.empty() || text.front() == '-' || error != std::errc() ||
                end != text.data() + text.size()) {
                return "expected a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint64_t>::max()) + ", got '" + text + "'";
            }
            return {};
        },
        "INT 0 to 18446744073709551615");
}

CLI::Validator PositiveFiniteUpTo(double max) {
    const std::string range = "greater than 0 and at most " + std::to_string(static_cast<std::int64_t>(max));
    return CLI::Validator(
        [max, range](const std::string& text) -> std::string {
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars also reads "inf" and "nan". NaN makes both limit comparisons false, so
            // without isfinite it would be accepted. Exponents work: "1e7" passes when max is
            // 10000000.
            if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(value) || value <= 0.0 || value > max) {
                return "expected a number " + range + ", got '" + text + "'";
            }
            return {};
        },
        "NUMBER " + range);
}

glm::ivec2 ParseWindowSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, got '" + text + "'");
    }
    const std::string_view view(text);
    return {ParseDimension(view.substr(0, x), text), ParseDimension(view.substr(x + 1), text)};
}

// CLI11 keeps references to the fields, so `options` must stay alive and in place until parsing is
// done. An option that is not given leaves its field untouched, so an empty optional means "not
// asked for".
void AddPlayOptions(CLI::App& root, PlayOptions& options) {
    root.add_flag("--headless", options.headless, "Run on the headless backend: no window, nothing drawn");
    root.add_flag("--draw", options.draw,
                  "With --headless: build every frame's draw list as a window would, showing nothing (profiling)");
    root.add_option("--frames", options.frames, "Run this many frames, then exit")
        ->check(WholeNumberIn(1, std::numeric_limits<int>::max()));
    root.add_option("--save-dir", options.saveDir,
                    "Folder of the save (default $XDG_DATA_HOME/tollbrook or ~/.local/share/tollbrook)");
    root.add_option("--data-dir", options.dataDir, "Folder of the game's content (catalogs, layouts)");
    root.add_option("--seed", options.seed, "Seed of the game's random source")
        ->check(SeedNumber())
        ->capture_default_str();
    // The default in this help text is typed by hand and has to follow PlayOptions::window; the
    // seed's is read from the field by capture_default_str.
    root.add_option_function<std::string>(
        "--window", [&options](const std::string& text) { options.window = ParseWindowSize(text); },
        "Window size WIDTHxHEIGHT (default 540x960)");
    root.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame (with --frames)");
    root.add_option(
        "--dump-state", options.dumpState,
        "At exit, write the game state (location, level, coins, upgrade levels, offices) as JSON");
    root.add_option("--location", options.location, "Start in location N instead of the saved one")
        ->check(WholeNumberIn(1, std::numeric_limits<int>::max()));
    root.add_option("--safe-area", options.safeArea,
                    "Narrow the safe area by insets LEFT,TOP,RIGHT,BOTTOM in pixels (try notched layouts)");
    root.add_option("--ui-event", options.uiEvents,
                    "Send this interface event once the game is playable, e.g. \"ChangeLocationView - Show\" "
                    "(repeatable)");
    root.add_option("--log-level", options.logLevel, "Log level: trace, debug, info, warn, error")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}));
}

}  // namespace Velmora::App
