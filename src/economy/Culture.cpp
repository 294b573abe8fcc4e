/*
 * Chooses the decimal and group separators for number text from a fixed table. Current takes a
 * locale name from the environment and hands it through FromLocaleName to Find, which normalises
 * the name, looks for an exact match and then for the language alone. Find reports an unknown name
 * as empty, and FromLocaleName turns that into the invariant culture. Nothing is cached, so each
 * call to Current reads the environment again.
 */
#include "economy/Culture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace Velmora {

namespace {

// The views point at string literals, which live as long as the program; ToCulture copies them
// into strings the Culture owns.
struct CultureEntry {
    std::string_view name;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
};

// Separators are strings because these characters take more than one byte in UTF-8.
constexpr std::string_view noBreakSpace = "\u00A0";
constexpr std::string_view narrowNoBreakSpace = "\u202F";

// The first entry of a language also serves that language alone and its other regions.
constexpr std::array cultures{
    CultureEntry{"en-US", ".", ","},
    CultureEntry{"en-GB", ".", ","},
    CultureEntry{"de-DE", ",", "."},
    CultureEntry{"de-CH", ".", "\u2019"},
    CultureEntry{"fr-FR", ",", narrowNoBreakSpace},
    CultureEntry{"ru-RU", ",", noBreakSpace},
    CultureEntry{"uk-UA", ",", noBreakSpace},
    CultureEntry{"pl-PL", ",", noBreakSpace},
    CultureEntry{"es-ES", ",", "."},
    CultureEntry{"es-MX", ".", ","},
    CultureEntry{"it-IT", ",", "."},
    CultureEntry{"pt-BR", ",", "."},
    CultureEntry{"pt-PT", ",", noBreakSpace},
    CultureEntry{"nl-NL", ",", "."},
    CultureEntry{"tr-TR", ",", "."},
    CultureEntry{"sv-SE", ",", noBreakSpace},
    CultureEntry{"ja-JP", ".", ","},
    CultureEntry{"zh-CN", ".", ","},
    CultureEntry{"ko-KR", ".", ","},
};

bool SameLetters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts matter: tolower is undefined for a negative char other than EOF.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

Culture ToCulture(const CultureEntry& entry) {
    return Culture(std::string(entry.name), std::string(entry.decimalSeparator),
                   std::string(entry.groupSeparator));
}

// "de_DE.UTF-8@euro" -> "de-DE".
std::string CanonicalName(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    std::string result(name);
    std::ranges::replace(result, '_', '-');
    return result;
}

}  // namespace

Culture::Culture(std::string name, std::string decimalSeparator, std::string groupSeparator)
    : _name(std::move(name)),
      _decimalSeparator(std::move(decimalSeparator)),
      _groupSeparator(std::move(groupSeparator)) {}

Culture Culture::Invariant() {
    return Culture("", ".", ",");
}

// The first non-empty variable decides, even if its name is unknown: LC_ALL=xx with LANG=de_DE
// gives the invariant culture.
Culture Culture::Current() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return FromLocaleName(value);
        }
    }
    return Invariant();
}

Culture Culture::FromLocaleName(std::string_view localeName) {
    return Find(localeName).value_or(Invariant());
}

std::optional<Culture> Culture::Find(std::string_view name) {
    const std::string canonical = CanonicalName(name);
    if (canonical.empty()) {
        return std::nullopt;
    }
    if (SameLetters(canonical, "C") || SameLetters(canonical, "POSIX") ||
        SameLetters(canonical, "invariant")) {
        return Invariant();
    }
    // Exact names must be tried across the whole table first, or "de-CH" would stop at de-DE and
    // get the wrong separators.
    for (const CultureEntry& entry : cultures) {
        if (SameLetters(entry.name, canonical)) {
            return ToCulture(entry);
        }
    }
    // Without a '-' the whole name is the language. "de_AT.UTF-8" becomes "de-AT", has no exact
    // entry, and ends at de-DE through "de".
    const std::string_view language = std::string_view(canonical).substr(0, canonical.find('-'));
    for (const CultureEntry& entry : cultures) {
        if (SameLetters(entry.name.substr(0, entry.name.find('-')), language)) {
            return ToCulture(entry);
        }
    }
    return std::nullopt;
}

// Lists the names in table order; "C", "POSIX" and "invariant" are accepted by Find but not
// listed.
std::vector<std::string> Culture::KnownNames() {
    std::vector<std::string> names;
    for (const CultureEntry& entry : cultures) {
        names.emplace_back(entry.name);
    }
    return names;
}

}  // namespace Velmora
