/*
 * Builds the text of what a new level opens. Lines walks the offices of the current location
 * first, then the other locations, keeps those whose access level matches, and joins their filled
 * patterns with commas; Show writes the result to the label.
 */
#include "ui/LevelUpOpensView.h"

#include "catalogs/LocationType.h"
#include "catalogs/LocationTypesManager.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "economy/BalanceManager.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

namespace {

std::string Filled(std::string pattern, const std::string& first, const std::string& second = {}) {
    for (const auto& [placeholder, value] : {std::pair{"{1}", first}, std::pair{"{2}", second}}) {
        // The search resumes after the inserted text, so a value that itself contains the
        // placeholder is not expanded again, which could loop forever. The 3 passed to replace is
        // the length of "{1}" or "{2}".
        for (auto at = pattern.find(placeholder); at != std::string::npos;
             at = pattern.find(placeholder, at + value.size())) {
            pattern.replace(at, 3, value);
        }
    }
    return pattern;
}

}  // namespace

std::string LevelUpOpensView::Lines(int newLevel, const LocationType* here,
                                    const LocationTypesManager* locations, const BalanceManager& balance,
                                    const std::string& officeOpens, const std::string& locationOpens) {
    std::string lines;
    const auto add = [&lines](const std::string& line) { lines += (lines.empty() ? "" : ", ") + line; };
    if (here != nullptr) {
        const auto offices = here->OfficeTypes();
        for (std::size_t i = 0; i < offices.size(); ++i) {
            // Positions count from 1 and a null entry still takes one, so the office at index 2 is
            // looked up as 3.
            const int idInLocation = static_cast<int>(i) + 1;
            if (balance.GetAccessLevelOffice(idInLocation, here->ID()) == newLevel) {
                const PostSubjectType* parcel =
                    offices[i] != nullptr ? offices[i]->PostSubjectType() : nullptr;
                add(Filled(officeOpens, std::to_string(idInLocation),
                           parcel != nullptr ? parcel->Name() : ""));
            }
        }
    }
    for (int index = 0; locations != nullptr && index < locations->Count(); ++index) {
        const LocationType* location = locations->GetByIndex(index);
        // Equality keeps out what opened earlier: at level 5, a location with access level 4 is
        // not listed.
        if (location != nullptr && location != here && location->AccessLevel() == newLevel) {
            add(Filled(locationOpens, location->Name()));
        }
    }
    return lines;
}

void LevelUpOpensView::Show(int newLevel, const LocationType* here, const LocationTypesManager* locations,
                            const BalanceManager& balance) {
    // When nothing opens, Lines returns an empty string and the label's previous text is cleared.
    if (_text) {
        _text->text = Lines(newLevel, here, locations, balance, _officeOpens, _locationOpens);
    }
}

}  // namespace Velmora::Engine
