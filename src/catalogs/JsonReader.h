#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "catalogs/ContentProblem.h"

namespace Velmora {

// Collects the problems of one content file.
class ContentProblemSink {
public:
    ContentProblemSink(std::string file, std::vector<ContentProblem>& problems);

    void Add(std::string path, std::string message);
    void AddAtPosition(int line, int column, std::string message);
    const std::string& File() const { return _file; }

private:
    std::string _file;
    std::vector<ContentProblem>& _problems;
};

// Reads and parses a JSON file; a missing file or a syntax error (with its line and column) is reported.
std::optional<nlohmann::json> ParseJsonFile(const std::filesystem::path& file, ContentProblemSink& sink);

// JSON pointer of a member or an element below `parent`.
std::string JsonPath(const std::string& parent, std::string_view key);
std::string JsonPath(const std::string& parent, std::size_t index);

// How a value reads in a message: `the string "Left"`, `1.5`, `an object`, ...
std::string DescribeJson(const nlohmann::json& value);

// An integer from `minimum` to the largest 32-bit integer; anything else is reported.
std::optional<int> ReadJsonInt(const nlohmann::json& value, const std::string& path, int minimum,
                               ContentProblemSink& sink);

enum class TextRule { NonEmpty, AnyText };

std::optional<std::string> ReadJsonText(const nlohmann::json& value, const std::string& path, TextRule rule,
                                        ContentProblemSink& sink);

enum class Presence { Required, Optional };

// Reads the members of one JSON object. Every key it is asked for becomes known; ReportUnknownKeys
// then names the members nobody asked for, so a misspelt key never passes silently.
class JsonObjectReader {
public:
    JsonObjectReader(const nlohmann::json& value, std::string path, ContentProblemSink& sink);

    bool IsObject() const { return _object != nullptr; }
    const std::string& Path() const { return _path; }
    std::string PathOf(std::string_view key) const { return JsonPath(_path, key); }

    std::optional<int> Int(std::string_view key, int minimum);
    // A finite number from `minimum` to `maximum`.
    std::optional<double> Number(std::string_view key, double minimum, double maximum);
    std::optional<bool> Bool(std::string_view key);
    // An optional text reads as the empty text when absent.
    std::optional<std::string> Text(std::string_view key, TextRule rule,
                                    Presence presence = Presence::Required);
    // The index of the member's text in `choices`.
    std::optional<std::size_t> Choice(std::string_view key, std::span<const std::string_view> choices);
    const nlohmann::json* Array(std::string_view key);

    void ReportUnknownKeys();

private:
    const nlohmann::json* Member(std::string_view key, std::string_view expected, Presence presence);

    const nlohmann::json* _object = nullptr;
    std::string _path;
    ContentProblemSink& _sink;
    std::vector<std::string> _knownKeys;
};

}  // namespace Velmora
