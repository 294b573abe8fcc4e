/*
 * Turns JSON text into range-checked values and records each mismatch in a ContentProblemSink
 * instead of throwing, so one pass can list many problems. ParseJsonFile yields the document; a
 * JsonObjectReader looks members up through Member and hands numbers and texts on to the free
 * ReadJson functions, which check type and range. An empty optional or a null pointer from a
 * reader means a problem was already recorded, for this value or for an object around it. Readers
 * point into the document and refer to the sink, so both must outlive them. ReportUnknownKeys has
 * to come after the other reads.
 */
#include "catalogs/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

#include <fmt/format.h>

namespace Velmora {

namespace {

// Counted in bytes; a longer text is cut here in messages and marked with three dots.
constexpr std::size_t MaxQuotedText = 40;

struct TextPosition {
    int line = 1;
    int column = 1;
};

// The parser reports the 1-based offset of the last byte it read; line and column are counted as
// the parser itself counts them, so the two agree with its own message.
TextPosition PositionOfByte(const std::string& text, std::size_t byte) {
    // Only the bytes before the reported one are scanned, so a newline that is itself the last
    // byte read doesn't start a new line. The upper bound keeps the loop inside the text when the
    // offset lies past its end.
    const std::size_t before = std::min(byte > 0 ? byte - 1 : 0, text.size());
    TextPosition position;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < before; ++i) {
        if (text[i] == '\n') {
            ++position.line;
            lineStart = i + 1;
        }
    }
    position.column = static_cast<int>(byte - lineStart);
    position.column = std::max(position.column, 1);
    return position;
}

// The parser's explanation without its own prefix ("[json.exception...] parse error at line L, column C: ").
std::string ParserExplanation(const std::string& what) {
    // The search for the colon starts at "column " so that the cut falls right after the position.
    // Without that word it starts at the beginning, and without a colon the whole message is kept.
    const std::size_t column = what.find("column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Escapes a key for use in a JSON pointer, where "/" separates tokens: "a/b~c" becomes "a~1b~0c".
// Working character by character keeps the "~" of a freshly written "~1" from being escaped again.
std::string EscapePointerToken(std::string_view key) {
    std::string token;
    for (char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

std::string QuoteText(const std::string& text) {
    if (text.size() <= MaxQuotedText) {
        return fmt::format("\"{}\"", text);
    }
    return fmt::format("\"{}...\"", text.substr(0, MaxQuotedText));
}

// Three choices read as "a", "b" or "c", each in quotes; a single choice stands alone, and an
// empty list gives an empty text.
std::string JoinChoices(std::span<const std::string_view> choices) {
    std::string joined;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) {
            joined += i + 1 == choices.size() ? " or " : ", ";
        }
        joined += fmt::format("\"{}\"", choices[i]);
    }
    return joined;
}

}  // namespace

// The list belongs to the caller and is held by reference, so it must outlive the sink; several
// sinks can append to the same list.
ContentProblemSink::ContentProblemSink(std::string file, std::vector<ContentProblem>& problems)
    : _file(std::move(file)), _problems(problems) {}

void ContentProblemSink::Add(std::string path, std::string message) {
    _problems.push_back(ContentProblem{_file, std::move(path), std::move(message)});
}

void ContentProblemSink::AddAtPosition(int line, int column, std::string message) {
    // The path stays empty because a text that failed to parse has no members to point to.
    _problems.push_back(ContentProblem{_file, "", std::move(message), line, column});
}

std::optional<nlohmann::json> ParseJsonFile(const std::filesystem::path& file, ContentProblemSink& sink) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        sink.Add("", "cannot be read: the file is missing or not readable");
        return std::nullopt;
    }
    // The whole text is kept in memory because the error handler needs it again to turn the
    // parser's byte offset into a line and column.
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        const TextPosition position = PositionOfByte(text, error.byte);
        sink.AddAtPosition(position.line, position.column,
                           "not valid JSON: " + ParserExplanation(error.what()));
        return std::nullopt;
    }
}

std::string JsonPath(const std::string& parent, std::string_view key) {
    return parent + "/" + EscapePointerToken(key);
}

std::string JsonPath(const std::string& parent, std::size_t index) {
    return fmt::format("{}/{}", parent, index);
}

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "the string " + QuoteText(value.get<std::string>());
        case nlohmann::json::value_t::null:
            return "null";
        default:
            // Booleans and numbers are short enough to show as JSON text, such as true or 1.5,
            // while objects and arrays above are only named.
            return value.dump();
    }
}

std::optional<int> ReadJsonInt(const nlohmann::json& value, const std::string& path, int minimum,
                               ContentProblemSink& sink) {
    return ReadJsonInt(value, path, minimum, std::numeric_limits<int>::max(), sink);
}

std::optional<int> ReadJsonInt(const nlohmann::json& value, const std::string& path, int minimum, int maximum,
                               ContentProblemSink& sink) {
    const std::int64_t largest = maximum;
    const std::string expected = fmt::format("expected an integer from {} to {}", minimum, largest);
    // The test goes by how the number is stored, so 3.0 is a floating-point value and is rejected
    // although it is whole.
    if (!value.is_number_integer()) {
        sink.Add(path, fmt::format("{}, found {}", expected, DescribeJson(value)));
        return std::nullopt;
    }
    // Unsigned values are compared before any signed conversion: 18446744073709551615 would turn
    // into -1 and could pass a negative minimum. A negative maximum is handled apart, since
    // casting it to unsigned would make it huge, and no unsigned value can satisfy it.
    const bool tooLarge = value.is_number_unsigned() &&
                          (largest < 0 || value.get<std::uint64_t>() > static_cast<std::uint64_t>(largest));
    if (tooLarge || value.get<std::int64_t>() < minimum || value.get<std::int64_t>() > largest) {
        sink.Add(path, fmt::format("{}, found {}", expected, value.dump()));
        return std::nullopt;
    }
    // The value now lies between two int bounds, so the narrowing loses nothing.
    return static_cast<int>(value.get<std::int64_t>());
}

// The maximum is always included, the minimum only without aboveMinimum: Above(0, 10) refuses 0
// and accepts 10, From(0, 10) accepts both. NaN fails in either case.
bool NumberRange::Holds(double value) const {
    const bool aboveLow = aboveMinimum ? value > minimum : value >= minimum;
    return std::isfinite(value) && aboveLow && value <= maximum;
}

std::string NumberRange::Describe() const {
    return aboveMinimum ? fmt::format("a number above {} up to {}", minimum, maximum)
                        : fmt::format("a number from {} to {}", minimum, maximum);
}

std::optional<float> ReadJsonNumber(const nlohmann::json& value, const std::string& path, NumberRange range,
                                    ContentProblemSink& sink) {
    // Integers count as numbers here, so 5 is as good as 5.0. The range is checked on the double,
    // before rounding to float.
    if (!value.is_number() || !range.Holds(value.get<double>())) {
        sink.Add(path, fmt::format("expected {}, found {}", range.Describe(), DescribeJson(value)));
        return std::nullopt;
    }
    return static_cast<float>(value.get<double>());
}

std::optional<std::string> ReadJsonText(const nlohmann::json& value, const std::string& path, TextRule rule,
                                        ContentProblemSink& sink) {
    const char* expected = rule == TextRule::NonEmpty ? "a non-empty string" : "a string";
    if (!value.is_string()) {
        sink.Add(path, fmt::format("expected {}, found {}", expected, DescribeJson(value)));
        return std::nullopt;
    }
    // Only zero length counts as empty, so a single space passes. Borrowing the stored string
    // avoids a copy until the value is returned.
    if (rule == TextRule::NonEmpty && value.get_ref<const std::string&>().empty()) {
        sink.Add(path, fmt::format("expected {}, found the empty string", expected));
        return std::nullopt;
    }
    return value.get<std::string>();
}

// Accepts a null object without reporting it, for a parent that has already recorded the problem.
JsonObjectReader::JsonObjectReader(const nlohmann::json* object, std::string path, ContentProblemSink& sink)
    : _object(object), _path(std::move(path)), _sink(sink) {}

JsonObjectReader::JsonObjectReader(const nlohmann::json& value, std::string path, ContentProblemSink& sink)
    : _path(std::move(path)), _sink(sink) {
    if (value.is_object()) {
        // Stays null when the value is no object, which turns later reads into silent failures
        // instead of follow-up reports.
        _object = &value;
    } else {
        _sink.Add(_path, "expected an object, found " + DescribeJson(value));
    }
}

const nlohmann::json* JsonObjectReader::Member(std::string_view key, std::string_view expected,
                                               Presence presence) {
    // Recorded before any early return, so an absent optional key still appears among the expected
    // keys that ReportUnknownKeys lists.
    _knownKeys.emplace_back(key);
    if (_object == nullptr) {
        return nullptr;
    }
    const auto found = _object->find(key);
    if (found != _object->end()) {
        return &*found;
    }
    if (presence == Presence::Required) {
        _sink.Add(PathOf(key), fmt::format("missing required value, expected {}", expected));
    }
    return nullptr;
}

std::optional<int> JsonObjectReader::Int(std::string_view key, int minimum) {
    // A missing member is described with the open range, "from 0", whereas a wrong value is
    // reported by ReadJsonInt with the upper limit as well.
    const nlohmann::json* value = Member(key, fmt::format("an integer from {}", minimum), Presence::Required);
    if (value == nullptr) {
        return std::nullopt;
    }
    return ReadJsonInt(*value, PathOf(key), minimum, _sink);
}

std::optional<int> JsonObjectReader::Int(std::string_view key, int minimum, int maximum) {
    const nlohmann::json* value =
        Member(key, fmt::format("an integer from {} to {}", minimum, maximum), Presence::Required);
    if (value == nullptr) {
        return std::nullopt;
    }
    return ReadJsonInt(*value, PathOf(key), minimum, maximum, _sink);
}

std::optional<float> JsonObjectReader::Number(std::string_view key, NumberRange range) {
    const nlohmann::json* value = Member(key, range.Describe(), Presence::Required);
    if (value == nullptr) {
        return std::nullopt;
    }
    return ReadJsonNumber(*value, PathOf(key), range, _sink);
}

std::optional<std::string> JsonObjectReader::Text(std::string_view key, TextRule rule, Presence presence) {
    const nlohmann::json* value =
        Member(key, rule == TextRule::NonEmpty ? "a non-empty string" : "a string", presence);
    if (value == nullptr) {
        // Absence in a real object gives the empty text even under TextRule::NonEmpty, because the
        // rule is applied only to a member that exists. Without an object the result is empty, so
        // the caller can tell the two apart.
        return presence == Presence::Optional && IsObject() ? std::optional<std::string>("") : std::nullopt;
    }
    return ReadJsonText(*value, PathOf(key), rule, _sink);
}

std::optional<std::size_t> JsonObjectReader::Choice(std::string_view key,
                                                    std::span<const std::string_view> choices) {
    const std::string expected = "one of " + JoinChoices(choices);
    const nlohmann::json* value = Member(key, expected, Presence::Required);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        // The comparison is exact, including case: with "Left" and "Right", the text "Right" gives
        // 1, while "right" falls through to the same report as a value that is no string.
        const auto match = std::find(choices.begin(), choices.end(), value->get_ref<const std::string&>());
        if (match != choices.end()) {
            return static_cast<std::size_t>(match - choices.begin());
        }
    }
    _sink.Add(PathOf(key), fmt::format("expected {}, found {}", expected, DescribeJson(*value)));
    return std::nullopt;
}

const nlohmann::json* JsonObjectReader::Array(std::string_view key) {
    const nlohmann::json* value = Member(key, "an array", Presence::Required);
    if (value == nullptr) {
        return nullptr;
    }
    if (!value->is_array()) {
        _sink.Add(PathOf(key), "expected an array, found " + DescribeJson(*value));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonObjectReader::Array(std::string_view key, std::size_t minimum,
                                              std::size_t maximum) {
    const nlohmann::json* value = Array(key);
    // Both bounds are inclusive. A null value was already reported by the other overload, so only
    // the size is judged here.
    if (value != nullptr && (value->size() < minimum || value->size() > maximum)) {
        const std::string count =
            minimum == maximum ? fmt::format("{}", minimum) : fmt::format("{} to {}", minimum, maximum);
        _sink.Add(PathOf(key),
                  fmt::format("expected an array of {} elements, found {}", count, value->size()));
        return nullptr;
    }
    return value;
}

const nlohmann::json* JsonObjectReader::Value(std::string_view key, std::string_view expected) {
    return Member(key, expected, Presence::Required);
}

// The returned reader keeps its own list of known keys, so ReportUnknownKeys must be called on it
// separately; the parent's call checks only the parent's members.
JsonObjectReader JsonObjectReader::Object(std::string_view key) {
    const nlohmann::json* value = Member(key, "an object", Presence::Required);
    if (value == nullptr) {
        // The null pointer selects the private pointer constructor, as a pointer conversion ranks
        // ahead of building a JSON null from it; the public one would report a second problem.
        return JsonObjectReader(nullptr, PathOf(key), _sink);
    }
    return JsonObjectReader(*value, PathOf(key), _sink);
}

// Call it once the other reads are done: a key asked for later would be reported as unknown.
void JsonObjectReader::ReportUnknownKeys() {
    if (_object == nullptr) {
        return;
    }
    std::string known;
    for (const std::string& key : _knownKeys) {
        known += known.empty() ? key : ", " + key;
    }
    // Each unknown member gets its own entry under its own path, with the known keys listed in the
    // order they were asked for.
    for (const auto& [key, value] : _object->items()) {
        if (std::find(_knownKeys.begin(), _knownKeys.end(), key) == _knownKeys.end()) {
            _sink.Add(PathOf(key), fmt::format("unknown key, expected one of: {}", known));
        }
    }
}

}  // namespace Velmora
