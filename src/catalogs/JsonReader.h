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
    // How many problems the content has so far, in this file and the ones read before it.
    std::size_t Count() const { return _problems.size(); }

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

// An integer from `minimum` to `maximum` (by default the largest 32-bit integer); anything else is
// reported.
std::optional<int> ReadJsonInt(const nlohmann::json& value, const std::string& path, int minimum,
                               ContentProblemSink& sink);
std::optional<int> ReadJsonInt(const nlohmann::json& value, const std::string& path, int minimum, int maximum,
                               ContentProblemSink& sink);

// The finite numbers a value may take: from `minimum` (or just above it) to `maximum`.
struct NumberRange {
    double minimum = 0.0;
    double maximum = 0.0;
    bool aboveMinimum = false;

    static constexpr NumberRange From(double minimum, double maximum) { return {minimum, maximum, false}; }
    static constexpr NumberRange Above(double minimum, double maximum) { return {minimum, maximum, true}; }
    bool Holds(double value) const;
    // "a number from 0 to 10", "a number above 0 up to 10".
    std::string Describe() const;
};

// A number in `range`, as a float; a value out of range (infinities included) is reported.
std::optional<float> ReadJsonNumber(const nlohmann::json& value, const std::string& path, NumberRange range,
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
    std::optional<int> Int(std::string_view key, int minimum, int maximum);
    std::optional<float> Number(std::string_view key, NumberRange range);
    // An optional text reads as the empty text when absent.
    std::optional<std::string> Text(std::string_view key, TextRule rule,
                                    Presence presence = Presence::Required);
    // The index of the member's text in `choices`.
    std::optional<std::size_t> Choice(std::string_view key, std::span<const std::string_view> choices);
    const nlohmann::json* Array(std::string_view key);
    // An array of `minimum` to `maximum` elements.
    const nlohmann::json* Array(std::string_view key, std::size_t minimum, std::size_t maximum);
    // The member as it stands, for values of a shape of the caller's own; a missing one is reported
    // as missing `expected`.
    const nlohmann::json* Value(std::string_view key, std::string_view expected);
    // The reader of a member object; a missing member or one that is no object is reported once,
    // and reading from its reader then reports nothing more.
    JsonObjectReader Object(std::string_view key);

    void ReportUnknownKeys();

private:
    JsonObjectReader(const nlohmann::json* object, std::string path, ContentProblemSink& sink);

    const nlohmann::json* Member(std::string_view key, std::string_view expected, Presence presence);

    const nlohmann::json* _object = nullptr;
    std::string _path;
    ContentProblemSink& _sink;
    std::vector<std::string> _knownKeys;
};

}  // namespace Velmora
