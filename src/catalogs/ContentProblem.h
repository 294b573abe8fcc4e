#pragma once

#include <string>
#include <vector>

namespace Velmora {

// One thing wrong with the content: where it is and what was expected there.
struct ContentProblem {
    std::string file;
    std::string path;  // JSON pointer into the file, e.g. "/items/2/officeTypes/5"; empty for the whole file
    std::string message;
    int line = 0;  // set, with column, for syntax errors, which have no JSON path
    int column = 0;

    // "file: path: message", or "file:line:column: message" for a syntax error.
    std::string ToString() const;
};

// Every problem found in a content folder, in the order the files and their values were read.
struct ContentReport {
    std::vector<ContentProblem> problems;

    bool IsClean() const { return problems.empty(); }
    // One problem a line.
    std::string ToString() const;
};

}  // namespace Velmora
