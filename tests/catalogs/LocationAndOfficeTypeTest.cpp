/*
 * Checks location types, office types and the registration of all catalogs together. The location
 * tests build six office kinds by hand and look them up by position and id; the office tests
 * follow a level through the settings store and fetch a template's component through a frame of
 * the test world. The last test loads the shipped data, registers it in the resources and confirms
 * that locations, offices and parcels point at the very objects held by the catalogs.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogs/Catalogs.h"
#include "catalogs/ContentLoader.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "support/TestWorld.h"

namespace Velmora {
namespace {

std::shared_ptr<PostSubjectType> Parcel(int id) {
    return std::make_shared<PostSubjectType>(PostSubjectTypeData{{id, "Parcel", "Parcel Template"}, "icon"});
}

class LocationTypeTest : public ::testing::Test {
protected:
    // The office works on the store it is given here and keeps no level of its own, so the
    // fixture's store has to outlive the offices made from it.
    std::shared_ptr<OfficeType> Office(int id, std::shared_ptr<PostSubjectType> parcel) {
        return std::make_shared<OfficeType>(
            OfficeTypeData{{id, "Office", "Office Template"}, OfficeSide::Right, 0}, std::move(parcel),
            *settings);
    }

    // Office kinds 11..16; the fourth and the sixth share parcel kind 3.
    LocationType MakeLocation() {
        // One object is handed to two offices, so a search for parcel kind 3 could match at
        // position 4 and at position 6.
        const auto shared = Parcel(3);
        return LocationType(LocationTypeData{{1, "Town", "Location Town"}, "icon", 25, {}},
                            {Office(11, Parcel(1)), Office(12, Parcel(2)), Office(13, Parcel(4)),
                             Office(14, shared), Office(15, Parcel(5)), Office(16, shared)});
    }

    std::unique_ptr<Platform::SettingsStore> settings = Platform::SettingsStore::InMemory();
};

// Positions start at 1, which leaves 0 free to mean "not in this location".
TEST_F(LocationTypeTest, PositionsOfOfficeAndParcelKindsCountFromOne) {
    const LocationType location = MakeLocation();
    EXPECT_EQ(location.AccessLevel(), 25);
    EXPECT_EQ(location.GetIdInLocationByOfficeTypeId(11), 1);
    EXPECT_EQ(location.GetIdInLocationByOfficeTypeId(16), 6);
    EXPECT_EQ(location.GetIdInLocationByOfficeTypeId(17), 0);
    EXPECT_EQ(location.GetIdInLocationByPostSubjectTypeId(2), 2);
    // Offices 14 and 16 both carry kind 3; the earlier one wins, giving 4 rather than 6.
    EXPECT_EQ(location.GetIdInLocationByPostSubjectTypeId(3), 4);
    EXPECT_EQ(location.GetIdInLocationByPostSubjectTypeId(9), 0);
    EXPECT_EQ(location.GetOfficeTypeByIdInLocation(1)->ID(), 11);
    EXPECT_EQ(location.GetOfficeTypeByIdInLocation(6)->ID(), 16);
    // The "not found" answer 0 can be passed straight back in and gives nullptr, as does 7, one
    // past the six offices.
    EXPECT_EQ(location.GetOfficeTypeByIdInLocation(0), nullptr);
    EXPECT_EQ(location.GetOfficeTypeByIdInLocation(7), nullptr);
}

TEST_F(LocationTypeTest, OfficeTypesIsACopy) {
    const LocationType location = MakeLocation();
    std::vector<OfficeType*> copy = location.OfficeTypes();
    ASSERT_EQ(copy.size(), 6u);
    // The vector counts from 0 and positions count from 1, so copy[2] is the office at position 3.
    EXPECT_EQ(copy[2], location.GetOfficeTypeByIdInLocation(3));
    // Erasing from the returned vector must leave the location's own list and its positions as
    // they were.
    copy.erase(copy.begin());
    EXPECT_EQ(location.OfficeTypes().size(), 6u);
    EXPECT_EQ(location.GetIdInLocationByOfficeTypeId(11), 1);
}

class OfficeTypeTest : public Testing::TestWorld {
protected:
    // Declared before `office`, whose initialiser dereferences it. Members are built in order of
    // declaration and destroyed in reverse, so swapping the two would pass on a null store.
    std::unique_ptr<Platform::SettingsStore> settings = Platform::SettingsStore::InMemory();
    OfficeType office{OfficeTypeData{{3, "Letters", "Office Letters"}, OfficeSide::Right, 1}, Parcel(1),
                      *settings};
};

TEST_F(OfficeTypeTest, LevelLivesUnderItsKeyAndStartsAtZero) {
    EXPECT_EQ(office.KeyLevel(), "Office3Level");
    EXPECT_EQ(office.Level(), 0);
    // Writes to the store behind the office's back: Level() then gives 7, which shows that it
    // reads the store on each call instead of caching.
    settings->SetInt("Office3Level", 7);
    EXPECT_EQ(office.Level(), 7);
    EXPECT_EQ(office.Side(), OfficeSide::Right);
    EXPECT_EQ(office.PostSubjectType()->ID(), 1);
}

// From an empty store the two calls go 0 to 1 and 1 to 2, and subscribers receive the new level,
// not the old one.
TEST_F(OfficeTypeTest, UpgradeStoresTheNextLevelAndAnnouncesIt) {
    std::vector<int> announced;
    office.OnLevelUp.Subscribe(this, [&announced](int level) { announced.push_back(level); });
    office.Upgrade();
    office.Upgrade();
    // The fallback of -1 can't be mistaken for a level, so a missing key would show up as such.
    EXPECT_EQ(settings->GetInt("Office3Level", -1), 2);
    EXPECT_EQ(office.Level(), 2);
    EXPECT_EQ(announced, (std::vector<int>{1, 2}));
}

class FakeOffice : public Platform::Component {};
class Host : public Platform::Component {};

// The callback is only queued by the call, so nothing has arrived before the first frame runs.
TEST_F(OfficeTypeTest, OfficeTemplateHandsOverThePrototypesOfficeOnALaterFrame) {
    world->GetResources().RegisterTemplate(
        "Office Letters", [](Platform::SceneObject& root) { root.AddComponent<FakeOffice>(); });
    Host& host = Make("host").AddComponent<Host>();
    std::vector<FakeOffice*> offices;
    office.OfficeTemplate<FakeOffice>([&offices](FakeOffice* found) { offices.push_back(found); }, host);
    EXPECT_TRUE(offices.empty());
    Frames(1);
    ASSERT_EQ(offices.size(), 1u);
    ASSERT_NE(offices[0], nullptr);
    // The component handed over belongs to the template's prototype, so no instance is created for
    // the caller.
    EXPECT_TRUE(offices[0]->Owner().IsTemplatePrototype());
}

using CatalogsTest = Testing::TestWorld;

TEST_F(CatalogsTest, ShippedContentBecomesLinkedCatalogsInTheResources) {
    const std::filesystem::path data = std::filesystem::path(TOLLBROOK_DATA_DIR);
    const auto settings = Platform::SettingsStore::InMemory();

    const Catalogs catalogs = Catalogs::Register(world->GetResources(), ContentLoader::Load(data), *settings);

    const Platform::Resources& resources = world->GetResources();
    // Pointers are compared, so the resources must hand out the same catalog that Register
    // returned, not an equal copy, under the name of its class.
    EXPECT_EQ(resources.LoadAsset<InterfaceTypesManager>("InterfaceTypesManager"),
              catalogs.interfaceTypes.get());
    EXPECT_EQ(resources.LoadAsset<LevelTypesManager>("LevelTypesManager"), catalogs.levelTypes.get());
    EXPECT_EQ(resources.LoadAsset<LocationTypesManager>("LocationTypesManager"),
              catalogs.locationTypes.get());
    EXPECT_EQ(resources.LoadAsset<OfficeTypesManager>("OfficeTypesManager"), catalogs.officeTypes.get());
    EXPECT_EQ(resources.LoadAsset<PostSubjectTypesManager>("PostSubjectTypesManager"),
              catalogs.postSubjectTypes.get());

    const LocationType* first = catalogs.locationTypes->GetById(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Tollbrook");
    OfficeType* letters = first->GetOfficeTypeByIdInLocation(1);
    // Looking the office up again by its own id must lead back to the same object: locations refer
    // to the catalog's entries, so a change made through one is seen through the other.
    EXPECT_EQ(letters, catalogs.officeTypes->GetById(letters->ID()));
    EXPECT_EQ(letters->PostSubjectType(),
              catalogs.postSubjectTypes->GetById(letters->PostSubjectType()->ID()));
    // The value comes from the shipped data, so changing the office kinds there can require a
    // change here.
    EXPECT_EQ(catalogs.officeTypes->CurrentId(), 18);
    const InterfaceType* chosen = catalogs.interfaceTypes->SelectType("Linux", "Desktop", "");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->TemplateName(), "Interface Portrait");
}

}  // namespace
}  // namespace Velmora
