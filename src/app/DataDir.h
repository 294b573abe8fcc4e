#pragma once

#include <filesystem>
#include <optional>

namespace Velmora::App {

// The data folder to read: the one given on the command line (an error naming it when it does not
// exist), else the installed data folder when it holds catalogs, else the source tree's data folder.
std::filesystem::path FindDataDir(const std::optional<std::filesystem::path>& cli);

}  // namespace Velmora::App
