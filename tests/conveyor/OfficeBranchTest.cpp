/*
 * Checks how a loop hands parcels to an office branch and how the office's collector takes them
 * in. A branch is first subscribed to the loop, which works out where the two curves cross; a
 * parcel of the office's kind leaves there if the office has room. Parcels on their way count
 * against the stock limit until they are collected or lost, and most of the tests watch that
 * count. The collector shrinks a parcel at the end of the branch and then reports it once, which
 * raises the stock.
 */
#include <gtest/gtest.h>

#include "conveyor/ConveyorWorld.h"

namespace Velmora::Testing {
namespace {

using Engine::PostSubjectPriceType;

// A pentagon loop of radius 5 and an office branch leaving it across the middle of a segment.
class OfficeBranchTest : public ConveyorWorld {
protected:
    static constexpr float kRadius = 5.0f;

    // The middle of segment `segment` of an n-cornered loop, and the way out of the loop there.
    static void Crossing(const Platform::Curve& loop, int segment, float share, glm::vec3& at,
                         glm::vec3& out) {
        // The next corner is asked for even on the last segment, so for the closing one the index
        // equals the number of corners and must lead back to the first.
        const glm::vec3 a = loop.SegmentPoint(segment);
        const glm::vec3 b = loop.SegmentPoint(segment + 1);
        at = a + share * (b - a);
        // The direction from the origin serves as the way out, so this holds only for loops
        // centred on the origin of their own space. Away from the middle of a segment it is not at
        // right angles to it, but still leads outwards.
        out = glm::normalize(at);
    }

    OfficeParts OfficeOnSegment(Engine::CycleConveyor& cycle, int kind, int segment, float speed = 4.0f) {
        glm::vec3 at, out;
        Crossing(cycle._spline, segment, 0.5f, at, out);
        // The branch begins 0.5 inside the loop and ends 4 outside, so that its line truly crosses
        // the segment instead of touching it at an end.
        return MakeOffice(kind, kind, at - out * 0.5f, at + out * 4.0f, speed);
    }

    Engine::ConveyerItemPtr OnLoop(Engine::CycleConveyor& cycle, Engine::PostSubject& parcel, float tf) {
        const Engine::ConveyerItemPtr item = ItemFor(parcel);
        cycle.AddItem(item, false);
        item->TF = tf;
        // The body is moved to match the position on the curve, because a branch places a parcel
        // it accepts by that parcel's distance in the scene.
        parcel.Owner().SetLocalPosition(cycle._spline.Interpolate(tf));
        return item;
    }

    bool OnLoop(Engine::CycleConveyor& cycle, Engine::PostSubject& parcel) {
        for (const auto& item : cycle.Items()) {
            if (item->Transform.Get() == &parcel.Owner()) {
                return true;
            }
        }
        return false;
    }
};

struct BranchCase {
    int corners;
    int segment;
    float share;
};

TEST_F(OfficeBranchTest, BranchPointIsFoundOnLoopsOfAnySize) {
    const BranchCase cases[] = {
        {5, 0, 0.5f}, {5, 2, 0.25f}, {5, 4, 0.5f},  // the closing segment of the authored loops
        {3, 1, 0.5f}, {4, 2, 0.5f},  {4, 3, 0.75f}, {6, 3, 0.5f}, {8, 4, 0.2f}, {8, 7, 0.5f},
    };
    for (const BranchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.corners << " corners, segment " << c.segment);
        auto& cycle = MakeCycle(Polygon(c.corners, kRadius), 1.0f);
        glm::vec3 at, out;
        Crossing(cycle._spline, c.segment, c.share, at, out);
        // Every segment covers an equal share of the position range. A quarter along segment 2 of
        // five corners is 2.25 / 5 = 0.45, and 0.2 along segment 4 of eight is 4.2 / 8 = 0.525.
        const float expected = (static_cast<float>(c.segment) + c.share) / static_cast<float>(c.corners);
        EXPECT_NEAR(cycle.BranchPointOf(at - out, at + out * 3.0f), expected, 1e-4f);
    }
    auto& loop = MakeCycle(Polygon(5, kRadius), 1.0f);
    // A line that misses the loop gives 0, which is also the position of the loop's first corner,
    // so the result alone does not tell the two apart.
    EXPECT_EQ(loop.BranchPointOf({20, 0, 20}, {30, 0, 20}), 0.0f);
}

TEST_F(OfficeBranchTest, SubscriptionWaitsForTheBranchCurveAndASecondOneKeepsTheFirstBranchPoint) {
    auto& cycle = MakeCycle(Polygon(5, kRadius), 1.0f);
    OfficeParts parts = OfficeOnSegment(cycle, 1, 1);
    const Platform::Curve authored = parts.branch->_spline;
    parts.branch->_spline = Platform::Curve();
    cycle.SubscribeOnTakeElement(*parts.branch);
    Frames(3);
    EXPECT_TRUE(cycle.SubscribesOnTake().empty());

    parts.branch->_spline = authored;
    Frames(1);
    ASSERT_EQ(cycle.SubscribesOnTake().size(), 1u);
    const float first = parts.branch->StartThisConveyerOnParentTF;
    // The middle of segment 1 on five corners is 1.5 / 5 = 0.3.
    EXPECT_NEAR(first, 0.3f, 1e-4f);

    // The branch is moved first so that a crossing worked out afresh could differ. The exact
    // comparison below then shows that the stored one was kept.
    parts.branch->Owner().SetPosition({0, 0, 0.8f});
    cycle.SubscribeOnTakeElement(*parts.branch);
    Frames(1);
    EXPECT_EQ(cycle.SubscribesOnTake().size(), 1u);
    EXPECT_EQ(parts.branch->StartThisConveyerOnParentTF, first);
}

TEST_F(OfficeBranchTest, ParcelOfTheKindLeavesAtTheBranchOthersAndFullOfficesLetItPass) {
    auto& cycle = MakeCycle(Polygon(5, kRadius), 6.0f);
    OfficeParts parts = OfficeOnSegment(cycle, 1, 1);
    cycle.SubscribeOnTakeElement(*parts.branch);
    ASSERT_EQ(parts.office->MaxStockOccupancy(), 1);

    Engine::PostSubject& other = MakeParcel(2);
    Engine::PostSubject& mine = MakeParcel(1);
    // The handle turns false once the parcel is destroyed, so the end can be checked without
    // touching the plain reference, which no longer refers to a living object by then.
    const Platform::Ref<Engine::PostSubject> mineHandle(mine);
    OnLoop(cycle, other, 0.05f);
    OnLoop(cycle, mine, 0.0f);
    parts.office->AddItem(PostSubjectPriceType::Default);  // full: stock 1 of 1
    // With corners 5 from the centre, the five sides of about 5.88 make 29.4 units, or 4.9 seconds
    // at speed 6. Both parcels therefore pass the branch at least once while the office is full.
    Seconds(8.0);                                          // more than a lap
    EXPECT_TRUE(OnLoop(cycle, mine));
    EXPECT_TRUE(OnLoop(cycle, other));
    EXPECT_EQ(parts.branch->ItemCount(), 0u);

    parts.office->TakeItem();  // the forklift makes room
    ASSERT_TRUE(FramesUntil([&] { return parts.office->Occupancy() == 1; }));
    EXPECT_FALSE(mineHandle);
    EXPECT_TRUE(OnLoop(cycle, other));
    EXPECT_EQ(parts.branch->ElementsInPathCount(), 0u);
}

TEST_F(OfficeBranchTest, AcceptedParcelJoinsTheBranchAtItsDistanceFromTheBranchStart) {
    auto& cycle = MakeCycle(Polygon(5, kRadius), 6.0f);
    OfficeParts parts = OfficeOnSegment(cycle, 1, 1);
    cycle.SubscribeOnTakeElement(*parts.branch);
    Engine::PostSubject& parcel = MakeParcel(1);
    // Position 0.25 lies shortly before the branch at 0.3, so the parcel reaches it within a few
    // steps.
    OnLoop(cycle, parcel, 0.25f);
    ASSERT_TRUE(FramesUntil([&] { return parts.branch->ItemCount() == 1; }));
    const auto item = parts.branch->Items()[0];
    const glm::vec3 start = parts.branch->Owner().TransformPoint(parts.branch->_spline.SegmentPoint(0));
    EXPECT_EQ(parcel.Owner().Parent(), &parts.branch->Owner());
    // The distance along the curve can be compared with the straight distance in the scene only
    // because the branch is a straight line.
    EXPECT_NEAR(parts.branch->_spline.TFToDistance(item->TF), glm::distance(start, parcel.Owner().Position()),
                0.05f);
    // On the branch's line, a little way out from its start.
    const glm::vec3 end = parts.branch->Owner().TransformPoint(parts.branch->_spline.SegmentPoint(1));
    const glm::vec3 along = glm::normalize(end - start);
    const glm::vec3 offset = parcel.Owner().Position() - start;
    // Taking away the part of the offset that runs along the branch leaves the sideways part,
    // which must vanish.
    EXPECT_NEAR(glm::length(offset - glm::dot(offset, along) * along), 0.0f, 1e-3f);
    EXPECT_GT(glm::dot(offset, along), 0.0f);
    EXPECT_EQ(parts.branch->ElementsInPathCount(), 1u);
    // The stock is still empty here; the one parcel on its way already uses up the limit of 1.
    EXPECT_TRUE(parts.branch->IsFull());
}

TEST_F(OfficeBranchTest, GoldenParcelTappedOnTheBranchStopsCountingAsOnItsWay) {
    auto& cycle = MakeCycle(Polygon(5, kRadius), 6.0f);
    // The branch is slow so that the parcel is still well short of its end when it is destroyed.
    OfficeParts parts = OfficeOnSegment(cycle, 1, 1, 1.0f);
    cycle.SubscribeOnTakeElement(*parts.branch);
    Engine::PostSubject& golden = MakeParcel(1, PostSubjectPriceType::Gold);
    OnLoop(cycle, golden, 0.25f);
    ASSERT_TRUE(FramesUntil([&] { return parts.branch->ItemCount() == 1; }));
    ASSERT_TRUE(parts.branch->IsFull());

    world->Destroy(golden.Owner());  // the golden tap
    Frames(1);
    EXPECT_EQ(parts.branch->ElementsInPathCount(), 0u);
    EXPECT_FALSE(parts.branch->IsFull());
    // The place at the office is free after the first frame, while the branch's own list is only
    // required to be empty after the second. Code that needs the free place should go by the path
    // count, not by the item count.
    Frames(1);
    EXPECT_EQ(parts.branch->ItemCount(), 0u);

    // The office still takes its one parcel: no place is lost for the rest of the run.
    Engine::PostSubject& next = MakeParcel(1);
    OnLoop(cycle, next, 0.25f);
    ASSERT_TRUE(FramesUntil([&] { return parts.office->Occupancy() == 1; }));
    EXPECT_EQ(parts.office->Items()[0], PostSubjectPriceType::Default);
}

TEST_F(OfficeBranchTest, ParcelTappedWhileItShrinksIsStillStockedAndCountedOnce) {
    auto& cycle = MakeCycle(Polygon(5, kRadius), 6.0f);
    OfficeParts parts = OfficeOnSegment(cycle, 1, 1, 6.0f);
    // At this rate shrinking takes about a second, which leaves time to destroy the parcel
    // halfway.
    parts.collector->_speedScaling = 1.0f;
    cycle.SubscribeOnTakeElement(*parts.branch);
    int collected = 0;
    parts.collector->OnCollect.Subscribe(this, [&](const Engine::CollectedPostSubject&) { ++collected; });
    Engine::PostSubject& golden = MakeParcel(1, PostSubjectPriceType::Gold);
    OnLoop(cycle, golden, 0.25f);
    ASSERT_TRUE(FramesUntil([&] { return golden.Owner().LocalScale().x < 0.8f; }));
    EXPECT_EQ(parts.branch->ItemCount(), 0u);
    // The parcel has left the branch's list but still holds its place at the office. Without that,
    // another parcel could be let in before this one is stocked.
    EXPECT_EQ(parts.branch->ElementsInPathCount(), 1u);

    world->Destroy(golden.Owner());
    Frames(2);
    // Destroying it during shrinking must neither lose the parcel nor report it twice. From this
    // stage on it counts as delivered, unlike one destroyed while still riding the branch.
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(parts.office->Occupancy(), 1);
    EXPECT_EQ(parts.office->Items()[0], PostSubjectPriceType::Gold);
    EXPECT_EQ(parts.branch->ElementsInPathCount(), 0u);
    EXPECT_EQ(parts.office->State(), Engine::OfficeState::Stoped);
}

TEST_F(OfficeBranchTest, CollectorShrinksAParcelAwayAndReportsItOnce) {
    auto& cycle = MakeCycle(Polygon(5, kRadius), 6.0f);
    OfficeParts parts = OfficeOnSegment(cycle, 1, 1, 6.0f);
    parts.collector->_speedScaling = 2.0f;
    cycle.SubscribeOnTakeElement(*parts.branch);
    std::vector<double> reports;
    parts.collector->OnCollect.Subscribe(this, [&](const Engine::CollectedPostSubject& c) {
        EXPECT_EQ(c.postSubjectType, &parcelKind(1));
        reports.push_back(world->Time().Time());
    });
    Engine::PostSubject& parcel = MakeParcel(1);
    Platform::Ref<Engine::PostSubject> handle(parcel);
    OnLoop(cycle, parcel, 0.25f);
    ASSERT_TRUE(FramesUntil([&] { return parcel.Owner().LocalScale().x < 1.0f; }));
    // The smaller scale is noticed after the step that caused it, so one step is taken off to get
    // the moment shrinking began.
    const double began = world->Time().Time() - world->Time().DeltaTime();
    Seconds(1.0);
    ASSERT_EQ(reports.size(), 1u);
    // A scale of 1 shrinking at 2 per second is gone after 0.5 seconds. The full second run above
    // leaves time for a wrong second report to show up.
    EXPECT_NEAR(reports[0] - began, 0.5, 0.05);
    EXPECT_FALSE(handle);
    EXPECT_EQ(parts.office->Occupancy(), 1);
}

}  // namespace
}  // namespace Velmora::Testing
