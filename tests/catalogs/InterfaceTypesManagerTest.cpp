/*
 * Checks how InterfaceTypesManager::SelectType picks an interface variant for a device. The choice
 * narrows the catalog in three steps, operating system, then model, then style, and at each step
 * entries whose value is a prefix of the device's value go before "Default" entries. A table of
 * cases runs through one parameterized test that compares the chosen pointer with the entry at the
 * expected index. Running out of entries at the model or style step gives nullptr, but at the
 * operating system step it throws, which the last test covers.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogs/InterfaceTypesManager.h"

namespace Velmora {
namespace {

// Serves both as a catalog entry, where "Default" marks the fallback, and as a device, where an
// empty string stands for a value the device does not give.
struct Variant {
    std::string os;
    std::string model;
    std::string style;
};

// The description also becomes the test's name, so two descriptions must still differ after their
// punctuation has been replaced.
struct SelectCase {
    std::string description;
    std::vector<Variant> variants;
    Variant device;
    std::optional<int> expected;  // index of the chosen variant; nothing when none is chosen
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SelectCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SelectCase& selectCase, std::ostream* out) {
    *out << selectCase.description;
}

// Ids run from 1 in the order of the variants, so the entry at index 0 has id 1 and the last id
// equals the size passed as the catalog's counter.
InterfaceTypesManager Catalog(const std::vector<Variant>& variants) {
    std::vector<std::shared_ptr<InterfaceType>> entries;
    for (const Variant& variant : variants) {
        const int id = static_cast<int>(entries.size()) + 1;
        entries.push_back(std::make_shared<InterfaceType>(
            InterfaceTypeData{{id, "Variant", "Interface"}, variant.os, variant.model, variant.style}));
    }
    return InterfaceTypesManager(entries, static_cast<int>(entries.size()));
}

class SelectTypeTest : public testing::TestWithParam<SelectCase> {};

TEST_P(SelectTypeTest, ChoosesTheVariantForTheDevice) {
    const SelectCase& selectCase = GetParam();
    const InterfaceTypesManager catalog = Catalog(selectCase.variants);

    // Entries are compared by address, which is what tells the two identical "Pixel" variants of
    // the tie case apart.
    const InterfaceType* chosen =
        catalog.SelectType(selectCase.device.os, selectCase.device.model, selectCase.device.style);

    // Tests whether an index is present, not its value, so an expected index of 0 still counts as
    // a choice.
    if (selectCase.expected) {
        EXPECT_EQ(chosen, catalog.GetByIndex(*selectCase.expected));
    } else {
        EXPECT_EQ(chosen, nullptr);
    }
}

// Must stay above SelectCases, which copies it: objects at namespace scope in one file are
// initialised from top to bottom.
const Variant Defaults{"Default", "Default", "Default"};

// In the "never widens" case the system step keeps only the "Android" entry. Its model "Pixel" is
// no prefix of "Galaxy S9" and no "Default" model is left, so the result is nothing, although the
// entry dropped earlier does have the model "Galaxy". An empty entry value beats "Default" because
// the empty string is a prefix of every string.
const std::vector<SelectCase> SelectCases = {
    {"os prefix wins over Default",
     {Defaults, {"Android", "Default", "Default"}},
     {"Android OS 12", "", ""},
     1},
    {"no os prefix falls back to Default",
     {{"iOS", "Default", "Default"}, Defaults},
     {"Android OS 12", "", ""},
     1},
    {"empty model reads Default",
     {{"Android", "Pixel", "Default"}, {"Android", "Default", "Default"}},
     {"Android", "", ""},
     1},
    {"model prefix wins",
     {{"Android", "Default", "Default"}, {"Android", "Pixel", "Default"}},
     {"Android", "Pixel 7", ""},
     1},
    {"no model and no Default model",
     {{"Android", "Pixel", "Default"}},
     {"Android", "Galaxy", ""},
     std::nullopt},
    {"fallback never widens the os step",
     {{"Android", "Pixel", "Default"}, {"Default", "Galaxy", "Default"}},
     {"Android", "Galaxy S9", ""},
     std::nullopt},
    {"style prefix wins", {Defaults, {"Default", "Default", "Dark"}}, {"Linux", "PC", "Dark Mode"}, 1},
    {"no style and no Default style",
     {{"Default", "Default", "Dark"}},
     {"Linux", "PC", "Light"},
     std::nullopt},
    {"ties go to catalog order",
     {{"Android", "Pixel", "Default"}, {"Android", "Pixel", "Default"}},
     {"Android", "Pixel", ""},
     0},
    {"entry longer than the device value is skipped",
     {{"Android OS 12 Go", "Default", "Default"}, Defaults},
     {"Android", "", ""},
     1},
    {"empty entry value matches everything", {Defaults, {"", "", ""}}, {"Android", "Pixel", "Dark"}, 1},
    {"matching is case-sensitive", {{"android", "Default", "Default"}, Defaults}, {"Android", "", ""}, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SelectTypeTest, testing::ValuesIn(SelectCases),
                         [](const testing::TestParamInfo<SelectCase>& info) {
                             std::string name = info.param.description;
                             for (char& c : name) {
                                 // GoogleTest accepts only letters, digits and underscores in
                                 // these names. The cast is needed because isalnum is undefined
                                 // for negative char values.
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// Two catalogs lead to the same error: one whose only entry is for another system, and an empty
// one.
TEST(SelectTypeErrorTest, NoOperatingSystemAndNoDefaultIsAnErrorWithItsMessage) {
    for (const std::vector<Variant>& variants :
         {std::vector<Variant>{{"iOS", "Default", "Default"}}, std::vector<Variant>{}}) {
        const InterfaceTypesManager catalog = Catalog(variants);
        try {
            catalog.SelectType("Android", "Pixel", "");
            // FAIL returns from the test, so a first catalog that does not throw ends it before
            // the second is tried.
            FAIL() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(),
                         "InterfaceInstaller. Загрузка интерфейса. Ошибка 1: Не назначена такая операционная "
                         "система.");
        }
    }
}

}  // namespace
}  // namespace Velmora
