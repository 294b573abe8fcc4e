#include "ui/TextForReplace.h"

#include "platform/ui/Text.h"

namespace Velmora::Engine {

std::string ReplacePlaceholders(std::string pattern, std::initializer_list<std::string_view> values) {
    int number = 1;
    for (const std::string_view value : values) {
        const std::string placeholder = "{" + std::to_string(number++) + "}";
        for (std::size_t at = pattern.find(placeholder); at != std::string::npos;
             at = pattern.find(placeholder, at + value.size())) {
            pattern.replace(at, placeholder.size(), value);
        }
    }
    return pattern;
}

void TextForReplace::Take(const Platform::Text& label) {
    if (!_taken) {
        _pattern = label.text;
        _taken = true;
    }
}

void TextForReplace::Fill(Platform::Text& label, std::initializer_list<std::string_view> values) {
    Take(label);
    label.text = ReplacePlaceholders(_pattern, values);
}

}  // namespace Velmora::Engine
