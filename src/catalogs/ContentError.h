#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "catalogs/ContentProblem.h"
#include "catalogs/JsonReader.h"

namespace Velmora {

// Raised when a content folder is not sound; the message lists every problem, one a line.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& dir, ContentReport report);

    const ContentReport& Report() const { return _report; }

private:
    ContentReport _report;
};

// Reads one content file on its own: `read(file, sink)` answers the value, or nothing after adding
// its problems; then they are thrown together.
template <class T, class Read>
T ReadContentFileOrThrow(const std::filesystem::path& file, Read read) {
    ContentReport report;
    ContentProblemSink sink(file.string(), report.problems);
    std::optional<T> value = read(file, sink);
    if (!value) {
        throw ContentError(file.parent_path(), std::move(report));
    }
    return *std::move(value);
}

}  // namespace Velmora
