#include "ui/TextForReplace.h"

#include <algorithm>

#include "platform/ui/Text.h"

namespace Velmora::Engine {

// One pass over the pattern, so a value that itself reads "{2}" is never replaced again.
std::string ReplacePlaceholders(std::string pattern, std::initializer_list<std::string_view> values) {
    std::string result;
    result.reserve(pattern.size());
    std::size_t at = 0;
    while (at < pattern.size()) {
        const std::size_t close = pattern[at] == '{' ? pattern.find('}', at) : std::string::npos;
        // Up to nine digits between the braces: a number that always fits.
        if (close != std::string::npos && close > at + 1 && close - at <= 10 &&
            pattern.find_first_not_of("0123456789", at + 1) == close) {
            const std::size_t number = std::stoul(pattern.substr(at + 1, close - at - 1));
            if (number >= 1 && number <= values.size()) {
                result += *(values.begin() + (number - 1));
                at = close + 1;
                continue;
            }
        }
        result += pattern[at++];
    }
    return result;
}

void TextForReplace::Take(const Platform::Text& label) {
    if (!_taken) {
        _pattern = label.text;
        _taken = true;
    }
}

// Views fill their labels on every change of the balance, mostly with the values they already
// show: a label still showing the fill of the same values is left as it is.
void TextForReplace::Fill(Platform::Text& label, std::initializer_list<std::string_view> values) {
    Take(label);
    if (_filled && label.text == _lastText &&
        std::equal(values.begin(), values.end(), _lastValues.begin(), _lastValues.end())) {
        return;
    }
    label.text = ReplacePlaceholders(_pattern, values);
    _lastText = label.text;
    _lastValues.assign(values.begin(), values.end());
    _filled = true;
}

}  // namespace Velmora::Engine
