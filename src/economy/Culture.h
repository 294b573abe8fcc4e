#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

// The number separators of a culture. Kept in our own small table so that money text does not
// depend on which system locales happen to be installed.
class Culture {
public:
    Culture(std::string name, std::string decimalSeparator, std::string groupSeparator);

    // A point for decimals and a comma for groups; also what the C and POSIX locales mean.
    static Culture Invariant();
    // The device's culture: the first of LC_ALL, LC_NUMERIC and LANG that is set and not empty.
    static Culture Current();
    // A locale name as the environment gives it ("de_DE.UTF-8", "C"); unknown names are invariant.
    static Culture FromLocaleName(std::string_view localeName);
    // A culture forced by name ("de-DE", "de_DE", the language alone "de", or "invariant");
    // empty when unknown.
    static std::optional<Culture> Find(std::string_view name);
    static std::vector<std::string> KnownNames();

    const std::string& Name() const { return _name; }
    const std::string& DecimalSeparator() const { return _decimalSeparator; }
    const std::string& GroupSeparator() const { return _groupSeparator; }

private:
    std::string _name;
    std::string _decimalSeparator;
    std::string _groupSeparator;
};

}  // namespace Velmora
