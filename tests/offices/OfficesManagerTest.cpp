/*
 * Checks which offices the offices manager opens at a given level, which of them it announces, and
 * how the conveyor loop grows with them. Start builds the location, subscribes and runs two
 * frames, since offices appear only after their templates have loaded. Later tests cover the
 * upgrade levels kept by kind and location, the relay of payments and the income of a location
 * that is not the current one. The fixture's services and stored values can be changed before
 * Start to imitate a saved game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocationWorld.h"

namespace Velmora::Engine {
namespace {

using Testing::LocationWorld;

class OfficesManagerTest : public LocationWorld {
protected:
    explicit OfficesManagerTest(int locationId = 1, int level = 1) : LocationWorld(locationId, level) {}

    void Start() {
        BuildLocation();
        // Subscribing between the build and the first frames catches the offices of the start as
        // well, because none of them exists until those frames have run.
        offices->OnOpenedOffice.Subscribe(
            this, [this](Office& office) { opened.push_back(office.IdInLocation()); });
        offices->OnCreatedOffice.Subscribe(this, [this](IOfficeStockRoom& office) {
            // The event passes the stock room interface. The cast is valid because the objects
            // created here are offices, and it gives access to the id.
            created.push_back(static_cast<Office&>(office).IdInLocation());
        });
        Frames(2);
    }

    std::vector<int> Positions() {
        std::vector<int> positions;
        for (const Office* office : offices->Offices()) {
            positions.push_back(office->IdInLocation());
        }
        return positions;
    }
    // Passes the current level and waits for the offices it opens.
    void PassLevel() {
        levels->Pass();
        // Two frames let a template load and its office appear, so each pass is complete before
        // the next one begins.
        Frames(2);
    }

    std::vector<int> opened;
    std::vector<int> created;
};

TEST_F(OfficesManagerTest, AFreshStartOpensTheFirstTwoOfficesOnTheSmallLoop) {
    Start();
    EXPECT_EQ(Positions(), (std::vector<int>{1, 2}));
    EXPECT_EQ(created, (std::vector<int>{1, 2}));
    // The offices of the start are created but not announced as opened. That event is for offices
    // gained by passing a level.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Kind(1).Level(), 1);
    EXPECT_EQ(Kind(2).Level(), 1);
    EXPECT_EQ(Kind(3).Level(), 0);
    const std::vector<std::string> expected{"Level 5", "Level 10", "Level 15", "Level 20"};
    for (int id = 3; id <= 6; ++id) {
        EXPECT_EQ(SignText(id), expected[static_cast<std::size_t>(id - 3)]);
        // The text sits on a child of the sign, so its parent is the object that is shown or
        // hidden.
        EXPECT_TRUE(signs[static_cast<std::size_t>(id - 1)]->Owner().Parent()->ActiveSelf());
    }
    // The positions taken hide their signs.
    EXPECT_FALSE(signs[0]->Owner().Parent()->ActiveSelf());
    EXPECT_EQ(conveyor->CurrentTypeId(), 1);
    EXPECT_TRUE(Holder(1).Owner().ActiveSelf());
    EXPECT_FALSE(Holder(2).Owner().ActiveSelf());
    EXPECT_FALSE(Holder(3).Owner().ActiveSelf());
}

struct PassCase {
    int levelsPassed;  // from level 1
    std::vector<int> positions;
    std::vector<int> opened;
    int cycleType;
};

// Each case starts from level 1, so passing 4 levels reaches level 5, where office 3 opens. Three
// passes stop one short of it and must change nothing.
class OfficesManagerPassTest : public OfficesManagerTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(OfficesManagerPassTest, PassingLevelsOpensOfficesAndGrowsTheLoop) {
    Start();
    for (int i = 0; i < GetParam().levelsPassed; ++i) {
        PassLevel();
    }
    EXPECT_EQ(Positions(), GetParam().positions);
    EXPECT_EQ(opened, GetParam().opened);
    EXPECT_EQ(conveyor->CurrentTypeId(), GetParam().cycleType);
    // In location 1 the id within the location equals the kind, so the ids can be used to look up
    // kinds directly. Opening raises a kind from level 0 to 1.
    for (int id : GetParam().opened) {
        EXPECT_EQ(Kind(id).Level(), 1);
    }
}

// The loop grows with the third and the fifth office, the first ones placed at z = 14 and z = 24,
// beyond the end of the smaller loop. The fourth and sixth stand opposite them and need no change.
INSTANTIATE_TEST_SUITE_P(Location1, OfficesManagerPassTest,
                         ::testing::Values(PassCase{3, {1, 2}, {}, 1}, PassCase{4, {1, 2, 3}, {3}, 2},
                                           PassCase{9, {1, 2, 3, 4}, {3, 4}, 2},
                                           PassCase{14, {1, 2, 3, 4, 5}, {3, 4, 5}, 3},
                                           PassCase{19, {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6}, 3}));

class OfficesManagerLocation2Test : public OfficesManagerTest {
protected:
    // Level 35 with nothing stored: the offices were reached but not opened before, unlike in the
    // restart test below.
    OfficesManagerLocation2Test() : OfficesManagerTest(2, 35) {}
};

TEST_F(OfficesManagerLocation2Test, ReachedOfficesOpenSilentlyAtStart) {
    Start();
    EXPECT_EQ(Positions(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(opened.empty());
    // Kinds of location 2 start at 7, so this is kind 10, the fourth office.
    EXPECT_EQ(Kind(7 + 3).Level(), 1);
    EXPECT_EQ(SignText(5), "Level 40");
    EXPECT_EQ(conveyor->CurrentTypeId(), 2);
}

class OfficesManagerRestartTest : public OfficesManagerTest {
protected:
    // The kinds are raised to level 1 before Start, as if an earlier session had opened them.
    // Level 12 is past the signs for levels 5 and 10, so four offices are due.
    OfficesManagerRestartTest() : OfficesManagerTest(1, 12) {
        for (int kind = 1; kind <= 4; ++kind) {
            Kind(kind).Upgrade();
        }
    }
};

TEST_F(OfficesManagerRestartTest, OfficesOpenedBeforeAreRecreatedWithoutAnnouncement) {
    Start();
    EXPECT_EQ(Positions(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(opened.empty());
    // Still 1: recreating an office must not raise its level a second time.
    EXPECT_EQ(Kind(4).Level(), 1);
    EXPECT_EQ(conveyor->CurrentTypeId(), 2);
}

// An office appears only once its template has loaded; two levels passed before that must not
// open the same office twice.
TEST_F(OfficesManagerTest, TwoLevelsPassedWithinTheTemplatesLoadOpenAnOfficeOnce) {
    levels->level = 4;
    Start();
    // No frame runs between the two passes, so office 3 is still loading when the second one
    // arrives and the manager has to know that it is already on its way.
    levels->Pass();  // 4: office 3
    levels->Pass();  // 5: nothing new
    Frames(2);
    EXPECT_EQ(Positions(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(opened, std::vector<int>{3});
    EXPECT_EQ(Kind(3).Level(), 1);
}

TEST_F(OfficesManagerTest, ReInjectionKeepsOneLevelPassedSubscription) {
    Start();
    InjectLocation();
    InjectLocation();
    EXPECT_EQ(levels->OnLevelPassed.Count(), 1u);
    EXPECT_EQ(offices->OnCreatedOffice.Count(), 2u);  // the conveyor manager and this test
}

TEST_F(OfficesManagerTest, LocationLevelsAreStoredPerLocation) {
    Start();
    // An id of -1 means the current location, here 1.
    EXPECT_EQ(offices->GetBeltSpeedLevel(-1), 1);
    EXPECT_EQ(offices->GetOfflineEarningsLevel(-1), 1);
    std::vector<int> changed;
    upgradeLevels->OnChangedBeltSpeedLevel.Subscribe(this, [&](int level) { changed.push_back(level); });
    offices->SetBeltSpeedLevel(2);
    // The location's id comes first in the key and the stored number is the level minus one, so
    // level 2 is stored as 1.
    EXPECT_EQ(settings->GetInt("1BeltSpeedLevel"), 1);
    EXPECT_EQ(changed, std::vector<int>{2});
    EXPECT_EQ(offices->GetBeltSpeedLevel(-1), 2);
    // SetID takes the level and does the conversion itself, so 7 reads back as 7. The value
    // belongs to location 2 and leaves the current location at 1.
    stored->SetID<int>("2UpgradeCostLevel", 7);
    EXPECT_EQ(offices->GetUpgradeCostLevel(2), 7);
    EXPECT_EQ(offices->GetUpgradeCostLevel(-1), 1);
}

// Levels are kept once read: each upgrade of each office kind and of each location stays apart,
// and a raised level is what every later read sees, whichever location is current.
TEST_F(OfficesManagerTest, EachUpgradeLevelIsKeptApartByUpgradeKindAndLocation) {
    Start();
    const OfficeUpgrade office[] = {OfficeUpgrade::MaxStock, OfficeUpgrade::TruckCapacity,
                                    OfficeUpgrade::TruckSpeed};
    const LocationUpgrade location[] = {LocationUpgrade::BeltSpeed, LocationUpgrade::UpgradeCost,
                                        LocationUpgrade::GoldenPackage, LocationUpgrade::OfflineEarnings};
    for (int kind = 1; kind <= 3; ++kind) {
        for (int u = 0; u < 3; ++u) {
            // Reading before writing matters: the level 1 is then already kept, and the later
            // checks fail if Set does not replace it.
            EXPECT_EQ(upgradeLevels->Get(office[u], kind), 1);
            // The number encodes its place: upgrade 2 of kind 3 gets 32. Within the office group
            // no two are alike, so a mix-up of kinds or upgrades shows at once.
            upgradeLevels->Set(office[u], kind, 10 * kind + u);
        }
    }
    for (int id = 1; id <= 2; ++id) {
        // The levels are written through -1, so each round must go to the location that is current
        // at that moment. They are read back below by explicit id.
        locations->location = catalogs.locationTypes->GetById(id);
        for (int u = 0; u < 4; ++u) {
            EXPECT_EQ(upgradeLevels->Get(location[u], -1), 1);
            upgradeLevels->Set(location[u], 20 * id + u);
        }
    }
    for (int kind = 1; kind <= 3; ++kind) {
        for (int u = 0; u < 3; ++u) {
            EXPECT_EQ(upgradeLevels->Get(office[u], kind), 10 * kind + u)
                << "kind " << kind << ", upgrade " << u;
            EXPECT_EQ(stored->GetID<int>(UpgradeLevels::Key(office[u], kind)), 10 * kind + u);
        }
    }
    for (int id = 1; id <= 2; ++id) {
        for (int u = 0; u < 4; ++u) {
            EXPECT_EQ(upgradeLevels->Get(location[u], id), 20 * id + u)
                << "location " << id << ", upgrade " << u;
        }
    }
    // Location 2 is still current after the loop and golden packages have index 2, which gives 20
    // * 2 + 2 = 42.
    EXPECT_EQ(upgradeLevels->Get(LocationUpgrade::GoldenPackage, -1), 42);
}

TEST_F(OfficesManagerTest, OfficesAreWiredToTheWalletAndTheirPaymentsRelayed) {
    Start();
    Office& office = *offices->GetOfficeByIdInLocation(2);
    std::vector<std::pair<int, Money>> relayed;
    offices->OnGetProfitOffice.Subscribe(
        this, [&](Office& paid, Money coins) { relayed.emplace_back(paid.IdInLocation(), coins); });
    // The gold parcel counts twice, so the payment is three times the truncated 2, which is 6.
    // Truncating the sum instead would give 8.
    office.OnTruckShiped({PostSubjectPriceType::Default, PostSubjectPriceType::Gold});
    // Office 2 of location 1 at office level 1: 2^1.5 = 2.83 coins a parcel, truncated to 2.
    EXPECT_EQ(relayed, (std::vector<std::pair<int, Money>>{{2, 6}}));
    // The marker follows the balance from the start.
    EXPECT_FALSE(markers[1]->ActiveSelf());
    // Index 1 is the marker of office 2. The added coins have to travel from the wallet to the
    // office for it to appear.
    owner->AddCoins(1'000'000, false, false);
    EXPECT_TRUE(markers[1]->ActiveSelf());
    EXPECT_EQ(office.Truck()->Owner().Parent(), &office.Owner());
}

// The wallet reads another location's income from that location's stored levels, through an office
// of the current one.
TEST_F(OfficesManagerTest, TheWalletReckonsTheIncomeOfAnotherLocation) {
    Start();
    // BuildLocation does not bind the location types, so the wallet has to be injected again once
    // they are available.
    container.BindCached<LocationTypesManager>(catalogs.locationTypes.get());
    container.Inject(*owner);
    Kind(7).Upgrade();
    Kind(8).Upgrade();
    Kind(8).Upgrade();
    stored->SetID<int>("TruckCapacityLevel;8", 3);
    stored->SetID<int>("2BeltSpeedLevel", 4);
    // These lists mirror the values stored above: kind 7 at level 1, kind 8 at level 2 with truck
    // capacity 3, and the remaining offices unopened with the starting capacity of 1.
    const PerOffice officeLevels{1, 2, 0, 0, 0, 0};
    const PerOffice capacities{1, 3, 1, 1, 1, 1};
    const Money expected = balance->GetCoinsForOnlineOfflineEarnings(1.0f, 2, 4, officeLevels, capacities);
    // If the expected income were 0, the comparisons that follow would also pass for a wallet that
    // reckons nothing.
    ASSERT_GT(expected, 0);
    EXPECT_EQ(owner->GetCoinsOnElapsedTimeOfflineController(2, 60.0f), expected);

    // In the background only reached locations earn: location 2 opens at level 25.
    offline->OnElapsedTime.Invoke(60.0f);
    EXPECT_EQ(owner->Coins(), 0);
    levels->level = 25;
    offline->OnElapsedTime.Invoke(60.0f);
    // The total is exactly the income of location 2, so the current location, which has two open
    // offices, adds nothing through this event.
    EXPECT_EQ(owner->Coins(), expected);
}

}  // namespace
}  // namespace Velmora::Engine
