#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <glm/glm.hpp>

namespace Velmora::App {

// What `tollbrook` (play) was asked to do.
struct PlayOptions {
    bool headless = false;
    bool draw = false;  // headless only: build each frame's draw list as a window would
    std::optional<int> frames;  // run this many frames, then exit; otherwise until the window closes
    std::optional<std::filesystem::path> saveDir;
    std::optional<std::filesystem::path> dataDir;
    std::uint64_t seed = 1;
    glm::ivec2 window{540, 960};
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dumpState;
    std::optional<int> location;
    std::string safeArea;  // "left,top,right,bottom" insets in pixels
    std::string logLevel = "info";
    std::vector<std::string> uiEvents;  // sent once the first location stands
};

// Exit statuses of `tollbrook` and its subcommands.
inline constexpr int kExitError = 1;       // a wrong command line, or an error that stopped the run
inline constexpr int kExitContent = 2;     // the content files have problems
inline constexpr int kExitInvariant = 3;   // sim: an invariant broke
inline constexpr int kExitSaveFailed = 4;  // a commit of the save failed during the run

// Checks of command-line values whose messages state the accepted range plainly. They read the
// text itself, so that "-1" never wraps into a huge unsigned number.
CLI::Validator WholeNumberIn(std::int64_t min, std::int64_t max);
CLI::Validator SeedNumber();
// A finite number greater than 0 and at most `max`.
CLI::Validator PositiveFiniteUpTo(double max);

// Registers the play options on the root command.
void AddPlayOptions(CLI::App& root, PlayOptions& options);

// "540x960" → {540, 960}; throws CLI::ValidationError naming the option otherwise.
glm::ivec2 ParseWindowSize(const std::string& text);

}  // namespace Velmora::App
