/*
 * Picks the folder to read content from: a path from the caller is checked and then used or
 * refused with an exception, and the two compiled-in paths come into play only without one.
 */
#include "app/DataDir.h"

#include <stdexcept>
#include <system_error>

namespace Velmora::App {

namespace {

bool HoldsCatalogs(const std::filesystem::path& dir) {
    std::error_code error;
    // With an error_code, a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_directory(dir / "catalogs", error);
}

}  // namespace

std::filesystem::path FindDataDir(const std::optional<std::filesystem::path>& cli) {
    if (cli) {
        std::error_code error;
        if (!std::filesystem::is_directory(*cli, error)) {
            throw std::runtime_error("the data folder " + cli->string() +
                                     " does not exist or is not a folder");
        }
        return *cli;
    }
    const std::filesystem::path installed = TOLLBROOK_INSTALLED_DATA_DIR;
    if (HoldsCatalogs(installed)) {
        return installed;
    }
    return TOLLBROOK_SOURCE_DATA_DIR;
}

}  // namespace Velmora::App
