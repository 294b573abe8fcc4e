#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Platform {
class Text;
}

namespace Velmora::Engine {

// Every "{1}" of the pattern becomes values[0], every "{2}" values[1], and so on.
std::string ReplacePlaceholders(std::string pattern, std::initializer_list<std::string_view> values);

// The authored text of a label, kept as the pattern of every later fill. It is read from the label
// when the view is created, or at the first fill if that comes earlier (a view whose object starts
// hidden is created only when first shown, but may be filled before), so the authored text is
// never lost to a filled one.
class TextForReplace {
public:
    void Take(const Platform::Text& label);
    bool Taken() const { return _taken; }
    const std::string& Pattern() const { return _pattern; }
    // Sets the label to the pattern with its placeholders replaced.
    void Fill(Platform::Text& label, std::initializer_list<std::string_view> values);

private:
    std::string _pattern;
    bool _taken = false;
    // The last fill: its values and the text it gave.
    bool _filled = false;
    std::vector<std::string> _lastValues;
    std::string _lastText;
};

}  // namespace Velmora::Engine
