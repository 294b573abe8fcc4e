#include "economy/AbbreviationMoney.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Velmora {

namespace {

struct Abbreviation {
    Money threshold;
    double divisor;
    int decimals;
    const char* suffix;
};

// First match wins. One decimal starts at a hundred units for K and M but at ten for B, T and Qa.
constexpr std::array abbreviations{
    Abbreviation{10'000'000'000'000'000, 1e15, 1, "Qa"},
    Abbreviation{1'000'000'000'000'000, 1e15, 2, "Qa"},
    Abbreviation{10'000'000'000'000, 1e12, 1, "T"},
    Abbreviation{1'000'000'000'000, 1e12, 2, "T"},
    Abbreviation{10'000'000'000, 1e9, 1, "B"},
    Abbreviation{1'000'000'000, 1e9, 2, "B"},
    Abbreviation{100'000'000, 1e6, 1, "M"},
    Abbreviation{1'000'000, 1e6, 2, "M"},
    Abbreviation{100'000, 1e3, 1, "K"},
    Abbreviation{1'000, 1e3, 2, "K"},
};

// Rounds up the decimal digits in place; true when the carry runs off the front ("99" -> "00").
bool RoundUp(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// A non-negative quotient with at most `decimals` decimals, trailing zeros dropped. The value is
// first taken to 15 significant digits, what a double holds reliably, and then rounded half away
// from zero: 1.005 shows as 1.01 although its binary value lies just below.
std::string FormatDecimal(double value, int decimals, const Culture& culture) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.14e", value);
    std::string digits(1, text[0]);
    digits.append(text.data() + 2, 14);
    int integerDigits = std::atoi(text.data() + 17) + 1;
    if (integerDigits <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - integerDigits), '0');
        integerDigits = 1;
    }
    const auto kept = static_cast<std::size_t>(integerDigits + decimals);
    if (digits.size() <= kept) {
        digits.resize(kept + 1, '0');
    }
    const bool roundUp = digits[kept] >= '5';
    digits.resize(kept);
    if (roundUp && RoundUp(digits)) {
        digits.insert(digits.begin(), '1');
        ++integerDigits;
    }
    std::string fraction = digits.substr(static_cast<std::size_t>(integerDigits));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    std::string result = digits.substr(0, static_cast<std::size_t>(integerDigits));
    if (!fraction.empty()) {
        result += culture.DecimalSeparator() + fraction;
    }
    return result;
}

}  // namespace

std::string AbbreviationMoney::ShrinkWorker(Money value, const Culture& culture) {
    const double amount = static_cast<double>(value);
    // Compared as a float: every value from 999999999999999999 on rounds up to 1e18.
    if (amount >= 1e18) {
        return FormatDecimal(amount / 1e18, 2, culture) + "Qi";
    }
    for (const Abbreviation& row : abbreviations) {
        if (value >= row.threshold) {
            return FormatDecimal(amount / row.divisor, row.decimals, culture) + row.suffix;
        }
    }
    return Format(value, culture);
}

std::string AbbreviationMoney::Format(Money value, const Culture& culture) {
    // The magnitude in unsigned arithmetic, so that the smallest count has one too.
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        magnitude = 0 - magnitude;
    }
    std::string digits = std::to_string(magnitude);
    std::string result = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            result += culture.GroupSeparator();
        }
        result += digits[i];
    }
    return result;
}

}  // namespace Velmora
