/*
 * Checks how a culture is chosen from the locale variables and from a name, mostly through the
 * separators seen in money text. The LocaleEnvironment fixture clears the variables before each of
 * its tests and restores them afterwards, so the machine's own locale has no effect.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "economy/AbbreviationMoney.h"
#include "economy/Culture.h"

namespace Velmora {
namespace {

// Sets the locale variables for one test and puts the previous values back.
class LocaleEnvironment : public testing::Test {
protected:
    // The values are stored in the order of names, which lets TearDown pair them by index. They
    // are copied into strings because a later setenv or unsetenv may invalidate what getenv
    // returned.
    void SetUp() override {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            _saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (_saved[i]) {
                setenv(names[i], _saved[i]->c_str(), 1);
            } else {
                // A variable that was absent is removed again, since an empty value is not the
                // same as none.
                unsetenv(names[i]);
            }
        }
    }
    static void Set(const char* name, const char* value) { setenv(name, value, 1); }

    static constexpr std::array<const char*, 3> names{"LC_ALL", "LC_NUMERIC", "LANG"};

private:
    std::vector<std::optional<std::string>> _saved;
};

TEST_F(LocaleEnvironment, NothingSetMeansInvariant) {
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ".");
    // Negative amounts are grouped, not shortened: 1500 gives 1.5K but -1500 gives -1,500.
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(-1500), "-1,500");
}

TEST_F(LocaleEnvironment, LcAllWinsOverLcNumericOverLang) {
    Set("LANG", "en_US.UTF-8");
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(1500), "1.5K");
    Set("LC_NUMERIC", "de_DE.UTF-8");
    EXPECT_EQ(AbbreviationMoney::ConvertToKMT(1500), "1,5K");
    Set("LC_ALL", "fr_FR@euro");
    EXPECT_EQ(Culture::Current().Name(), "fr-FR");
    // An empty LC_ALL counts as unset, so LC_NUMERIC decides again.
    Set("LC_ALL", "");
    EXPECT_EQ(Culture::Current().Name(), "de-DE");
}

TEST_F(LocaleEnvironment, CAndPosixAndUnknownLocalesAreInvariant) {
    for (const char* locale : {"C", "POSIX", "C.UTF-8", "xx_YY.UTF-8"}) {
        Set("LANG", locale);
        EXPECT_EQ(AbbreviationMoney::ConvertToKMT(-1500), "-1,500") << locale;
        EXPECT_EQ(AbbreviationMoney::ConvertToKMT(1500), "1.5K") << locale;
    }
}

TEST(CultureNames, MatchRegionThenLanguage) {
    EXPECT_EQ(Culture::Find("de_CH")->GroupSeparator(), "\u2019");
    // Case and the kind of separator do not matter, and a region without its own entry falls back
    // to its language.
    EXPECT_EQ(Culture::Find("DE-at")->Name(), "de-DE");
    EXPECT_EQ(Culture::Find("ru")->DecimalSeparator(), ",");
    EXPECT_EQ(Culture::Find("invariant")->DecimalSeparator(), ".");
    EXPECT_FALSE(Culture::Find("klingon").has_value());
    EXPECT_FALSE(Culture::Find("").has_value());
}

}  // namespace
}  // namespace Velmora
