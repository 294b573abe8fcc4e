#pragma once

#include <CLI/CLI.hpp>

namespace Velmora::App {

// Adds `content check [DIR]`: validates a data folder, prints every problem and sets `exitCode`
// to 0 when the content is sound and 2 when it is not.
CLI::App* AddContentCommand(CLI::App& root, int& exitCode);

}  // namespace Velmora::App
