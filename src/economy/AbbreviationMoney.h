#pragma once

#include <string>

#include "economy/Culture.h"
#include "economy/Money.h"

namespace Velmora {

// The short money text of every price and balance label: "999", "1.23K", "123.5M", "9.22Qi".
class AbbreviationMoney {
public:
    static std::string ConvertToKMT(Money value, const Culture& culture = Culture::Current()) {
        return ShrinkWorker(value, culture);
    }
    static std::string ShrinkWorker(Money value, const Culture& culture = Culture::Current());
    // The whole number with group separators, as "{0:N0}" would show it.
    static std::string Format(Money value, const Culture& culture = Culture::Current());
};

}  // namespace Velmora
