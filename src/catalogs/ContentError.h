#pragma once

#include <filesystem>
#include <stdexcept>

#include "catalogs/ContentProblem.h"

namespace Velmora {

// Raised when a content folder is not sound; the message lists every problem, one a line.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& dir, ContentReport report);

    const ContentReport& Report() const { return _report; }

private:
    ContentReport _report;
};

}  // namespace Velmora
