/*
 * Turns the query of a page address into a PageOptions. The query is cut at each '&', each part is
 * decoded and split at its first '=', and Apply matches the name and checks the value before
 * storing it. A bad value ends the whole parse through Fail, so a caller gets either complete
 * options or an exception.
 */
#include "app/PageOptions.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace Velmora::App {
namespace {

// Undoes the query's escapes: "%41" becomes 'A' and '+' a space. A '%' without two hex digits
// after it stays as it is.
std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int code = 0;
            const auto [end, error] = std::from_chars(text.data() + i + 1, text.data() + i + 3, code, 16);
            // The end check rejects "%4g", where only one digit was read.
            if (error == std::errc() && end == text.data() + i + 3) {
                out.push_back(static_cast<char>(code));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i] == '+' ? ' ' : text[i]);
    }
    return out;
}

[[noreturn]] void Fail(const std::string& part, const char* expected) {
    throw std::invalid_argument("page address: '" + part + "' is not " + expected);
}

// Reads the whole text as one number. "5x" fails because reading stops before the end, and a value
// too large for T fails through the error code.
template <class T>
T Number(std::string_view text, const std::string& part, const char* expected) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Fail(part, expected);
    }
    return value;
}

std::vector<float> Numbers(std::string_view text, std::size_t count, const std::string& part,
                           const char* expected) {
    std::vector<float> values;
    while (values.size() < count) {
        const std::size_t comma = text.find(',');
        // A comma must follow every value but the last. With a count of 2, "3" fails on the first
        // round and "3,4,5" on the second.
        if ((comma == std::string_view::npos) != (values.size() + 1 == count)) {
            Fail(part, expected);
        }
        values.push_back(Number<float>(text.substr(0, comma), part, expected));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return values;
}

// Checks and stores one option; the undecorated part is passed along only for the error message. A
// repeated name overwrites the earlier value, except for tap, which adds another.
void Apply(PageOptions& options, const std::string& name, const std::string& value, const std::string& part) {
    if (name == "frames") {
        const int frames = Number<int>(value, part, "frames=N with N a whole number of at least 1");
        if (frames < 1) {
            Fail(part, "frames=N with N a whole number of at least 1");
        }
        options.frames = frames;
    } else if (name == "save") {
        if (value != "fresh") {
            Fail(part, "save=fresh");
        }
        options.freshSave = true;
    } else if (name == "tap") {
        constexpr const char* expected = "tap=X,Y@F with a canvas point in CSS pixels and a frame number";
        const std::size_t at = value.find('@');
        if (at == std::string::npos) {
            Fail(part, expected);
        }
        // For "10,20@5" the point is read from "10,20" and the frame from "5".
        const std::vector<float> point = Numbers(std::string_view(value).substr(0, at), 2, part, expected);
        const int frame = Number<int>(std::string_view(value).substr(at + 1), part, expected);
        if (frame < 0 || point[0] < 0.0f || point[1] < 0.0f) {
            Fail(part, expected);
        }
        options.taps.push_back({{point[0], point[1]}, frame});
    } else if (name == "inset") {
        constexpr const char* expected = "inset=L,T,R,B with four CSS pixel counts";
        const std::vector<float> insets = Numbers(value, 4, part, expected);
        for (const float inset : insets) {
            if (inset < 0.0f) {
                Fail(part, expected);
            }
        }
        options.insets = {insets[0], insets[1], insets[2], insets[3]};
    } else if (name == "location") {
        const int location = Number<int>(value, part, "location=N with N a location number");
        if (location < 1) {
            Fail(part, "location=N with N a location number");
        }
        options.location = location;
    } else if (name == "revenue") {
        if (value != "page") {
            Fail(part, "revenue=page");
        }
        options.revenueToPage = true;
    }
}

}  // namespace

PageOptions ParsePageOptions(std::string_view query) {
    PageOptions options;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        // Decoding comes after the cut at '&', so "%26" stays inside a value, but before the split
        // at '=', so "%3D" can act as the separator.
        const std::string part = Decode(query.substr(0, amp));
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = part.find('=');
        // A part without '=' is all name with an empty value, so a bare "frames" or "save" is
        // rejected.
        Apply(options, part.substr(0, equals),
              equals == std::string::npos ? std::string() : part.substr(equals + 1), part);
    }
    return options;
}

}  // namespace Velmora::App
