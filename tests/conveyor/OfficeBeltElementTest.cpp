// The office belt element: it takes passing parcels of its office's kind while the office has
// room, counts them on their way with every other road to that office, hands them to the office's
// collection at its end, and never stands still for good.
#include <gtest/gtest.h>

#include "conveyor/BeltElementWorld.h"
#include "conveyor/BeltElementsBranch.h"
#include "conveyor/PostSubjectsOnTheirWay.h"

namespace Velmora::Testing {
namespace {

using Engine::ConveyorBeltElementController;
using Engine::ConveyorBeltState;
using Engine::OfficeConveyorBeltElementController;

class OfficeBeltElementTest : public BeltElementWorld {
protected:
    // A belt along +z from the origin to z 10 with an office branch leaving it at z 5 towards +x,
    // bound to the office of kind 1 and wired to its collector.
    void Build(int maxStock, int inStock, float branchLength = 3.0f) {
        parts = OfficeWithRoom(1, maxStock, inStock);
        world->BeginConstruction();
        passing = &MakeElement("Passing", glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), 2.0f);
        branch = &MakeElement<OfficeConveyorBeltElementController>(
            "Office branch", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(branchLength, 0.0f, 5.0f), 2.0f);
        passing->_beltElementsTransferGet.emplace_back(*branch);
        world->EndConstruction();
        branch->SetOffice(Platform::Ref<Engine::IOfficeStockRoom>(parts.office));
        branch->OnEndPathPostSubject.Subscribe(parts.collector,
                                               &Engine::PostSubjectsCollector::OnEndPathPostSubject);
    }

    void Collect(Engine::PostSubject& parcel) {
        parts.office->CollectPostSubject(Engine::CollectedPostSubject{
            Platform::Ref<Engine::PostSubject>(parcel), parcel.PostSubjectType(), parcel.PriceType()});
    }

    int OnWay() const { return static_cast<int>(parts.office->PostSubjectsOnWay().Count()); }

    OfficeParts parts;
    ConveyorBeltElementController* passing = nullptr;
    OfficeConveyorBeltElementController* branch = nullptr;
};

TEST_F(OfficeBeltElementTest, APassingParcelIsTakenOnlyWhenItIsOfTheOfficesKind) {
    Build(5, 0);
    auto& other = OnElement(*passing, glm::vec3(0.0f, 0.0f, 4.5f), 2);
    Frames(5);
    EXPECT_TRUE(Holds(*passing, other)) << "another kind passes the branch untouched";
    EXPECT_GT(At(other).z, 5.0f);

    auto& own = OnElement(*passing, glm::vec3(0.0f, 0.0f, 4.5f), 1);
    Frames(5);
    EXPECT_FALSE(Holds(*passing, own));
    EXPECT_TRUE(Holds(*branch, own));
    EXPECT_EQ(OnWay(), 1);
}

TEST_F(OfficeBeltElementTest, TheOfficeCountsParcelsOnTheirWayAndRefusesOnceFull) {
    // Stock limit 10, 8 in stock, 2 on their way: full.
    Build(10, 8);
    ASSERT_TRUE(branch->Claim(ParcelAt(glm::vec3(0.0f, 0.0f, 1.0f))));
    auto& second = ParcelAt(glm::vec3(0.0f, 0.0f, 2.0f));
    ASSERT_TRUE(branch->Claim(second));
    auto& refused = ParcelAt(glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_TRUE(branch->IsFull());
    EXPECT_FALSE(branch->CanTransferPostSubject(refused));

    // One collected: 9 in stock, 1 on its way: still full, and the branch stops.
    Collect(second);
    EXPECT_EQ(parts.office->Occupancy(), 9);
    EXPECT_EQ(OnWay(), 1);
    EXPECT_EQ(branch->State(), ConveyorBeltState::Stoped);
    EXPECT_FALSE(branch->CanTransferPostSubject(refused));
}

TEST_F(OfficeBeltElementTest, AnOfficeFedByACurveBranchAndABeltElementNeverOverfills) {
    Build(2, 0);
    ASSERT_TRUE(parts.branch->Check(ParcelAt(glm::vec3(0.0f, 0.0f, 1.0f)).Owner()));
    ASSERT_TRUE(branch->Claim(ParcelAt(glm::vec3(0.0f, 0.0f, 2.0f))));
    auto& third = ParcelAt(glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_FALSE(parts.branch->Check(third.Owner()));
    EXPECT_FALSE(branch->Claim(third));
    EXPECT_EQ(OnWay(), 2);
}

TEST_F(OfficeBeltElementTest, ParcelsRideToTheEndAndEnterTheOffice) {
    Build(3, 0);
    OnElement(*passing, glm::vec3(0.0f, 0.0f, 4.5f), 1);
    OnElement(*passing, glm::vec3(0.0f, 0.0f, 3.0f), 1);
    ASSERT_TRUE(FramesUntil([&] { return parts.office->Occupancy() == 2; }, 200));
    EXPECT_EQ(OnWay(), 0);
    EXPECT_TRUE(branch->Items().empty());
    EXPECT_TRUE(branch->PostSubjectsInPath().empty());
}

TEST_F(OfficeBeltElementTest, ABranchStoppedByAFullOfficeMovesOnOnceThereIsRoom) {
    // Stock limit 2: the first parcel's collection leaves stock plus parcels on their way at the
    // limit, which stops the branch with the second parcel still on it.
    Build(2, 0, 6.0f);
    OnElement(*passing, glm::vec3(0.0f, 0.0f, 4.5f), 1);
    OnElement(*passing, glm::vec3(0.0f, 0.0f, 2.5f), 1);
    ASSERT_TRUE(FramesUntil([&] { return parts.office->Occupancy() == 1; }, 200));
    ASSERT_TRUE(FramesUntil([&] { return parts.office->Occupancy() == 2; }, 200))
        << "the second parcel stood still on a stopped branch";
    EXPECT_TRUE(branch->Items().empty());
}

TEST_F(OfficeBeltElementTest, AParcelDestroyedOnTheBranchNoLongerCountsAgainstItsOffice) {
    Build(1, 0, 8.0f);
    auto& golden = OnElement(*passing, glm::vec3(0.0f, 0.0f, 4.5f), 1);
    ASSERT_TRUE(FramesUntil([&] { return Holds(*branch, golden); }, 20));
    ASSERT_TRUE(branch->IsFull());
    world->Destroy(golden.Owner());
    Frames(1);
    EXPECT_TRUE(branch->Items().empty());
    EXPECT_TRUE(branch->PostSubjectsInPath().empty());
    EXPECT_EQ(OnWay(), 0);
    EXPECT_FALSE(branch->IsFull());
}

// A pentagon loop whose first segment a road leaves outwards; the road leads to the office.
class BeltRoadEntryTest : public OfficeBeltElementTest {
protected:
    void BuildRoad(int maxStock) {
        parts = OfficeWithRoom(1, maxStock, 0);
        cycle = &MakeCycle(Polygon(5, 5.0f), 3.0f);
        const glm::vec3 a = cycle->_spline.SegmentPoint(0);
        const glm::vec3 b = cycle->_spline.SegmentPoint(1);
        const glm::vec3 at = 0.5f * (a + b);
        const glm::vec3 out = glm::normalize(at);
        world->BeginConstruction();
        first = &MakeElement("First", at, at + out * 4.0f, 2.0f, 0.8f);
        branch = &MakeElement<OfficeConveyorBeltElementController>(
            "Office branch", at + out * 2.0f, at + out * 2.0f + glm::vec3(0.0f, 0.0f, 2.0f), 2.0f);
        first->_beltElementsTransferGet.emplace_back(*branch);
        road = &Make("Road").AddComponent<Engine::BeltElementsBranch>();
        road->_firstElement = *first;
        road->_officeElements.emplace_back(*branch);
        world->EndConstruction();
        branch->SetOffice(Platform::Ref<Engine::IOfficeStockRoom>(parts.office));
        branch->OnEndPathPostSubject.Subscribe(parts.collector,
                                               &Engine::PostSubjectsCollector::OnEndPathPostSubject);
        cycle->SubscribeOnTakeBeltElements(*road);
    }

    Engine::PostSubject& OnLoop(int kind, float tf) {
        Engine::PostSubject& parcel = MakeParcel(kind);
        const Engine::ConveyerItemPtr item = ItemFor(parcel);
        cycle->AddItem(item, false);
        item->TF = tf;
        parcel.Owner().SetLocalPosition(cycle->_spline.Interpolate(tf));
        return parcel;
    }

    bool OnLoop(const Engine::PostSubject& parcel) const {
        for (const auto& item : cycle->Items()) {
            if (item->Transform.Get() == &parcel.Owner()) {
                return true;
            }
        }
        return false;
    }

    Engine::CycleConveyor* cycle = nullptr;
    ConveyorBeltElementController* first = nullptr;
    Engine::BeltElementsBranch* road = nullptr;
};

TEST_F(BeltRoadEntryTest, TheLoopHandsOnlyParcelsWithAPlaceAtTheRoadsEnd) {
    BuildRoad(1);
    EXPECT_NEAR(road->StartThisConveyerOnParentTF, 0.1f, 1e-4f);
    auto& own = OnLoop(1, 0.05f);
    auto& other = OnLoop(2, 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return !OnLoop(own); }, 100));
    EXPECT_TRUE(Holds(*first, own));
    EXPECT_EQ(own.Owner().Parent(), &road->Owner());
    EXPECT_EQ(OnWay(), 1);
    Frames(30);
    EXPECT_TRUE(OnLoop(other)) << "no office on the road takes its kind";

    // The office is full with the parcel on its way: the next one of its kind rides on.
    auto& next = OnLoop(1, 0.05f);
    Frames(30);
    EXPECT_TRUE(OnLoop(next));
    ASSERT_TRUE(FramesUntil([&] { return parts.office->Occupancy() == 1; }, 300));
}

TEST_F(BeltRoadEntryTest, AStoppedOrCrowdedFirstElementLeavesTheParcelOnTheLoop) {
    BuildRoad(5);
    first->SetState(ConveyorBeltState::Stoped);
    auto& waiting = OnLoop(1, 0.05f);
    Frames(30);
    EXPECT_TRUE(OnLoop(waiting)) << "a stopped element would have ignored the parcel";
    EXPECT_EQ(OnWay(), 0);

    first->SetState(ConveyorBeltState::Work);
    OnElement(*first, first->PositionInStartCenterLine() + 0.1f * first->Owner().Forward());
    first->_speed = 0.0f;
    Frames(40);
    EXPECT_TRUE(OnLoop(waiting)) << "a parcel at the start leaves no room";
    EXPECT_EQ(OnWay(), 0);
}

}  // namespace
}  // namespace Velmora::Testing
