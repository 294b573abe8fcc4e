/*
 * Turns content problems into text, one line for each, in the order they were added.
 */
#include "catalogs/ContentProblem.h"

#include <fmt/format.h>

namespace Velmora {

std::string ContentProblem::ToString() const {
    // Lines count from 1, so 0 means no position is set and the JSON path is used.
    if (line > 0) {
        return fmt::format("{}:{}:{}: {}", file, line, column, message);
    }
    if (path.empty()) {
        return fmt::format("{}: {}", file, message);
    }
    return fmt::format("{}: {}: {}", file, path, message);
}

std::string ContentReport::ToString() const {
    std::string text;
    for (const ContentProblem& problem : problems) {
        text += problem.ToString();
        text += '\n';
    }
    return text;
}

}  // namespace Velmora
