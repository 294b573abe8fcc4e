/*
 * Pins the text that money amounts turn into, abbreviated or in full, for several cultures. One
 * parameterised test runs two tables, the suffix thresholds and the rounding cases, against en-US,
 * and a separate test covers other separators. Each row stands alone, so a new case needs only a
 * new row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "economy/AbbreviationMoney.h"

namespace Velmora {
namespace {

struct TextCase {
    Money value;
    std::string expected;
};

// gtest calls this to describe a failing row, for example "1500 -> 1.5K".
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.value << " -> " << c.expected;
}

class MoneyText : public testing::TestWithParam<TextCase> {};

TEST_P(MoneyText, InAPointCulture) {
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(GetParam().value, *Culture::Find("en-US")),
              GetParam().expected);
}

// Amounts below 1000, negatives included, stay in full. The suffix is chosen before rounding, so
// 999999 is 999.999 thousand and gives 1000K, not 1M. The lowest Money is listed because its
// magnitude does not fit in Money, so it cannot simply be negated.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MoneyText,
    testing::Values(TextCase{0, "0"}, TextCase{999, "999"}, TextCase{-5000, "-5,000"},
                    TextCase{std::numeric_limits<Money>::min(), "-9,223,372,036,854,775,808"},
                    TextCase{1000, "1K"}, TextCase{1234, "1.23K"}, TextCase{1500, "1.5K"},
                    TextCase{99999, "100K"}, TextCase{100000, "100K"}, TextCase{123456, "123.5K"},
                    TextCase{999999, "1000K"}, TextCase{1000000, "1M"}, TextCase{12345678, "12.35M"},
                    TextCase{123456789, "123.5M"}, TextCase{1000000000, "1B"}, TextCase{12345678901, "12.3B"},
                    TextCase{1000000000000, "1T"}, TextCase{98765432109876, "98.8T"},
                    TextCase{1000000000000000, "1Qa"}, TextCase{55555555555555555, "55.6Qa"},
                    TextCase{999999999999999999, "1Qi"}, TextCase{1000000000000000000, "1Qi"},
                    TextCase{std::numeric_limits<Money>::max(), "9.22Qi"}));

// The quotient is taken to 15 significant digits before it is rounded half away from zero.
INSTANTIATE_TEST_SUITE_P(Rounding, MoneyText,
                         testing::Values(TextCase{1005, "1.01K"}, TextCase{1125, "1.13K"},
                                         TextCase{1004, "1K"}, TextCase{2675, "2.68K"},
                                         TextCase{100050, "100.1K"}, TextCase{9995, "10K"}));

// The suffix stays the same while the separators change. French groups digits with the narrow
// no-break space U+202F and Russian with the no-break space U+00A0, so an ordinary space in the
// output would fail.
TEST(MoneyTextCulture, UsesTheCulturesSeparators) {
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(1500, *Culture::Find("de-DE")), "1,5K");
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(-5000, *Culture::Find("de-DE")), "-5.000");
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(-5000, *Culture::Find("fr-FR")), "-5\u202F000");
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(12345678, *Culture::Find("ru-RU")), "12,35M");
    EXPECT_EQ(AbbreviationMoney::Format(-1234567, *Culture::Find("ru-RU")), "-1\u00A0234\u00A0567");
}

}  // namespace
}  // namespace Velmora
