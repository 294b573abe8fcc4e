/*
 * Builds the exception for an unsound content folder, with the whole report in its message.
 */
#include "catalogs/ContentError.h"

#include <fmt/format.h>

namespace Velmora {

namespace {

std::string Describe(const std::filesystem::path& dir, const ContentReport& report) {
    return fmt::format("the content in {} has {} problem(s):\n{}", dir.string(), report.problems.size(),
                       report.ToString());
}

}  // namespace

// The base class is initialized before `_report`, so the message is made while the report is still
// intact; only then is it moved.
ContentError::ContentError(const std::filesystem::path& dir, ContentReport report)
    : std::runtime_error(Describe(dir, report)), _report(std::move(report)) {}

}  // namespace Velmora
