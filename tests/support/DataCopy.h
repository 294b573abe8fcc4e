#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace Velmora::Testing {

// A copy of the shipped data folder in a fresh temporary folder, to be broken one way at a time.
// Files are named relative to the data folder, e.g. "locations/location1.json".
class DataCopy {
public:
    DataCopy();

    const std::filesystem::path& Dir() const { return _folder.Path(); }
    std::filesystem::path File(const std::string& file) const { return Dir() / file; }

    std::string Text(const std::string& file) const;
    void Write(const std::string& file, const std::string& text) const;
    // Sets the value at a JSON pointer (adding the member when it is new) and writes the file back.
    void Set(const std::string& file, const std::string& pointer, const nlohmann::json& value) const;
    // Keeps only the first half of the file, as an interrupted copy would.
    void Cut(const std::string& file) const;

private:
    TempFolder _folder{"data"};
};

}  // namespace Velmora::Testing
