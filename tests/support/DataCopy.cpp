/*
 * Edits a private copy of the data folder: Set and Cut read through Text and store through Write,
 * which replaces the whole file.
 */
#include "support/DataCopy.h"

#include <fstream>
#include <iterator>

namespace Velmora::Testing {

DataCopy::DataCopy() {
    std::filesystem::copy(TOLLBROOK_DATA_DIR, Dir(), std::filesystem::copy_options::recursive);
}

std::string DataCopy::Text(const std::string& file) const {
    std::ifstream in(File(file), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DataCopy::Write(const std::string& file, const std::string& text) const {
    std::ofstream(File(file), std::ios::binary | std::ios::trunc) << text;
}

void DataCopy::Set(const std::string& file, const std::string& pointer, const nlohmann::json& value) const {
    nlohmann::json json = nlohmann::json::parse(Text(file));
    // Parsing has thrown by now if the text is malformed, so nothing is written over such a file.
    json[nlohmann::json::json_pointer(pointer)] = value;
    Write(file, json.dump(2));
}

void DataCopy::Cut(const std::string& file) const {
    const std::string text = Text(file);
    // Integer division: 7 bytes leave 3.
    Write(file, text.substr(0, text.size() / 2));
}

}  // namespace Velmora::Testing
