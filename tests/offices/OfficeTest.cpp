/*
 * Exercises a single office without a location around it: its stock and state, the upgrade levels
 * it stores, the payment for a shipped load and the marker for affordable upgrades. Parcels are
 * handed in directly and loads are reported as shipped by calling the office's handlers, so no
 * conveyor or truck has to move. The last two tests cover the label, the tap on the building, the
 * locked sign and the progress bar.
 */
#include <gtest/gtest.h>

#include "conveyor/ConveyorWorld.h"
#include "offices/BuildingClicker.h"
#include "offices/OfficeLockedUI.h"
#include "offices/OfficesManager.h"
#include "offices/Progressor3D.h"
#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Velmora::Testing {
namespace {

using Engine::Office;
using Engine::OfficeState;
using Engine::PostSubjectPriceType;

class OfficeTest : public ConveyorWorld {
protected:
    // The kind selects the catalog entry and the stored levels, while idInLocation is the place
    // within the location. Tests that vary one of them show which of the two a value depends on.
    Office& NewOffice(int kind = 1, int idInLocation = 1) {
        OfficeParts parts = MakeOffice(kind, idInLocation, {0, 0, 0}, {0, 0, 5}, 1.0f);
        return *parts.office;
    }

    // Only the price type is filled in, and the other fields keep their defaults.
    static Engine::CollectedPostSubject Arrival(PostSubjectPriceType price) {
        Engine::CollectedPostSubject collected;
        collected.priceType = price;
        return collected;
    }
};

TEST_F(OfficeTest, NewOfficeHoldsOneParcelAndItsTruckCarriesOne) {
    Office& office = NewOffice();
    EXPECT_EQ(office.MaxStockOccupancy(), 1);
    // Index 0 stands for the office with id 1 in its location. Both lists hold levels or
    // capacities that start at 1.
    EXPECT_EQ(office.GetProfitOfficeTruckCapacity()[0], 1);
    EXPECT_EQ(office.GetProfitOfficeTruckSpeed()[0], 1);
    EXPECT_TRUE(office.HaveFreeSpace());
    EXPECT_EQ(office.State(), OfficeState::Work);
}

TEST_F(OfficeTest, FullStockStopsTheOfficeAndTakingReopensItFirstInFirstOut) {
    Office& office = NewOffice();
    std::vector<int> stockWhenAnnounced;
    // Recording the occupancy inside the handler pins down the order: the parcel is counted before
    // it is announced, so a listener already sees 1.
    office.OnCollectPostSubject.Subscribe(
        this, [&](const Engine::CollectedPostSubject&) { stockWhenAnnounced.push_back(office.Occupancy()); });
    // A new office holds one parcel, so this single arrival fills it and stops it.
    office.CollectPostSubject(Arrival(PostSubjectPriceType::Gold));
    EXPECT_EQ(stockWhenAnnounced, std::vector<int>{1});
    EXPECT_EQ(office.State(), OfficeState::Stoped);
    EXPECT_FALSE(office.HaveFreeSpace());
    EXPECT_EQ(office.TakeItem(), PostSubjectPriceType::Gold);
    EXPECT_EQ(office.State(), OfficeState::Work);

    // Two upgrades raise the limit from 1 to 3. The gold parcel goes in second, so taking from the
    // wrong end or taking gold first would each break the order below.
    office.UpgradeMaxStock();
    office.UpgradeMaxStock();
    for (auto price :
         {PostSubjectPriceType::Default, PostSubjectPriceType::Gold, PostSubjectPriceType::Default}) {
        office.CollectPostSubject(Arrival(price));
    }
    EXPECT_EQ(office.TakeItem(), PostSubjectPriceType::Default);
    EXPECT_EQ(office.TakeItem(), PostSubjectPriceType::Gold);
    EXPECT_EQ(office.Occupancy(), 1);
}

TEST_F(OfficeTest, RaisingTheStockLimitWhileFullReopensTheOfficeAtOnce) {
    Office& office = NewOffice(3);
    office.CollectPostSubject(Arrival(PostSubjectPriceType::Default));
    ASSERT_EQ(office.State(), OfficeState::Stoped);
    office.UpgradeMaxStock();
    EXPECT_EQ(office.State(), OfficeState::Work);
    EXPECT_EQ(office.MaxStockOccupancy(), 2);
    // Stored per office kind, as an id: the level minus one.
    EXPECT_EQ(settings->GetInt("MaxStockLevel;3", -1), 1);
}

TEST_F(OfficeTest, ShippedLoadPaysPerParcelAndGoldPaysDouble) {
    Office& office = NewOffice(2, 2);
    // The stored number is the office level itself, here 3. One default, one gold counted twice
    // and another default make 4 shares of 8 coins, which is 32.
    settings->SetInt(officeType(2).KeyLevel(), 3);
    std::vector<Money> paid;
    office.OnGetProfit.Subscribe(this, [&](Money coins) { paid.push_back(coins); });
    office.OnTruckShiped(
        {PostSubjectPriceType::Default, PostSubjectPriceType::Gold, PostSubjectPriceType::Default});
    // An empty load is still announced, with a payment of 0, so listeners hear of every shipment
    // reported here.
    office.OnTruckShiped({});
    EXPECT_EQ(paid, (std::vector<Money>{32, 0}));
}

TEST_F(OfficeTest, UpgradeLevelsAreReadByOfficeKind) {
    Office& office = NewOffice(2);
    // The number after the semicolon is the office kind. The store holds the level minus one, so 4
    // reads back as level 5, and the office of kind 2 is not affected by it.
    settings->SetInt("TruckCapacityLevel;7", 4);
    EXPECT_EQ(office.GetTruckCapacityLevel(7), 5);
    EXPECT_EQ(office.GetTruckCapacityLevel(), 1);
    office.UpgradeTruckCapacity();
    office.UpgradeTruckSpeed();
    office.UpgradeTruckSpeed();
    EXPECT_EQ(office.GetTruckCapacityLevel(2), 2);
    EXPECT_EQ(office.GetTruckSpeedLevel(), 3);
    EXPECT_EQ(office.GetMaxStockLevel(), 1);
    // A price is always that of the level above.
    EXPECT_EQ(office.GetPriceTruckSpeed(), balance->GetPriceOfficeTruckSpeed(4, 1, 1, 1));
}

TEST_F(OfficeTest, MarkerShowsWhileAnUpgradeIsAffordableAndAnnouncesEachTurnOn) {
    Office& office = NewOffice(1, 3);
    Platform::SceneObject& marker = Make("Canvas - Office Available Upgrade");
    // The marker starts hidden, so the first change to shown is one that the office made.
    marker.SetActive(false);
    office.SetWarningUI(marker);
    int announced = 0;
    office.OnAvailableUpgrades.Subscribe(this, [&] { ++announced; });
    // One affordable upgrade is enough to show the marker, so the lowest of the three prices is
    // the threshold. It must be above 0, or the step with one coin less would be a negative
    // balance.
    const Money cheapest =
        std::min({office.GetPriceMaxStock(), office.GetPriceTruckCapacity(), office.GetPriceTruckSpeed()});
    ASSERT_GT(cheapest, 0);

    // The steps run in order on one office and the announcements add up. Exactly the price is
    // enough, staying affordable at ten times the price announces nothing new, and only dropping
    // below and returning brings the count to 2.
    const struct {
        Money coins;
        bool shown;
        int announcements;
    } steps[] = {{cheapest - 1, false, 0},
                 {cheapest, true, 1},
                 {cheapest * 10, true, 1},
                 {cheapest - 1, false, 1},
                 {cheapest, true, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.coins);
        office.OnChangedCoins(step.coins);
        EXPECT_EQ(marker.ActiveSelf(), step.shown);
        EXPECT_EQ(announced, step.announcements);
    }
    EXPECT_TRUE(office.CanUpgradeMaxStock() || office.CanUpgradeTruckCapacity() ||
                office.CanUpgradeTruckSpeed());

    // The office still refers to the marker when it is destroyed, so the next change of coins must
    // cope with its absence and go on updating what can be bought.
    world->DestroyImmediate(marker);
    office.OnChangedCoins(0);
    EXPECT_FALSE(office.CanUpgradeMaxStock());
    EXPECT_EQ(announced, 2);
}

TEST_F(OfficeTest, StockCountShowsOnTheLabelAndTappingTheBuildingOpensTheOfficeWindow) {
    world->BeginConstruction();
    auto& label = Make("Capacity").AddComponent<Platform::Text>();
    auto& clicker = Make("Building").AddComponent<Engine::BuildingClicker>();
    OfficeParts parts = MakeOffice(1, 1, {0, 0, 0}, {0, 0, 5}, 1.0f);
    Office& office = *parts.office;
    // The label and the clicker are assigned before construction ends, so the office has them from
    // the moment it comes to life.
    office._capacityText = label;
    office._buildingClicker = clicker;
    world->EndConstruction();

    auto& managerObject = Make("Offices");
    // The object is switched off before the component is added, as this manager has neither fields
    // nor injection and serves only to receive the office's tap.
    managerObject.SetActive(false);
    auto& manager = managerObject.AddComponent<Engine::OfficesManager>();
    office.SetOfficesManager(manager);
    std::vector<Office*> shown;
    manager.OnShowOfficeView.Subscribe(this, [&](Office& tapped) { shown.push_back(&tapped); });

    office.AddItem(PostSubjectPriceType::Default);
    EXPECT_EQ(label.text, "1");
    office.TakeItem();
    EXPECT_EQ(label.text, "0");
    // The tap goes from the clicker to its office, and from there to the manager, whose event
    // names the office that was tapped.
    clicker.OnPointerClick({});
    EXPECT_EQ(shown, std::vector<Office*>{&office});
}

TEST_F(OfficeTest, LockedSignAndLoadingBarShowTheirValues) {
    auto& camera = Make("Camera").AddComponent<Platform::Camera>();
    world->BeginConstruction();
    Platform::SceneObject& sign = Make("Locked");
    auto& canvas = sign.AddComponent<Platform::Canvas>();
    auto& text = Make("Label", &sign).AddComponent<Platform::Text>();
    text.text = "Opens at level {1} ({1})";
    auto& locked = sign.AddComponent<Engine::OfficeLockedUI>();
    locked._canvas = canvas;
    locked._levelText = text;
    world->EndConstruction();
    locked.SetAccessLevel(15);
    EXPECT_EQ(text.text, "Opens at level 15 (15)");
    // The first call has replaced both placeholders in the text, so a second value can appear only
    // if the sign kept the original wording to fill in again.
    locked.SetAccessLevel(20);
    EXPECT_EQ(text.text, "Opens at level 20 (20)");
    locked.SetCamera(camera);
    EXPECT_EQ(canvas.worldCamera.Get(), &camera);

    auto& bar = Make("Bar").AddComponent<Engine::Progressor3D>();
    auto& fill = Make("Fill").AddComponent<Platform::Image>();
    bar._progressImage = fill;
    bar.SetProgress(0.25f);
    // An exact comparison works because 0.25 has an exact binary form and is passed on unchanged.
    EXPECT_EQ(fill.fillAmount, 0.25f);
}

}  // namespace
}  // namespace Velmora::Testing
