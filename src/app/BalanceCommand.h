#pragma once

#include <iostream>

#include <CLI/CLI.hpp>

namespace Velmora::App {

// Registers `balance` (eval, money, table) on root: the formulas, money text and progression
// tables for designers, without starting the game. The callbacks print to out and err and set
// exitCode: 0 on success, 2 for a wrong call.
CLI::App* AddBalanceCommand(CLI::App& root, int& exitCode, std::ostream& out = std::cout,
                            std::ostream& err = std::cerr);

}  // namespace Velmora::App
