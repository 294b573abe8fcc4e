#pragma once

#include <CLI/CLI.hpp>

namespace Velmora::App {

// Registers `sim`: the real game headless at full speed with an automatic player, printing a
// report (a table, or one JSON object with --json).
CLI::App* AddSimCommand(CLI::App& root, int& exitCode);

}  // namespace Velmora::App
