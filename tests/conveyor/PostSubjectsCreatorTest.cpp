/*
 * Checks the spawner that puts parcels on the two lanes of a begin conveyor: which lane is next,
 * which kind is next, when the next parcel may come, and what state a parcel is in when announced.
 * The Creator helper builds a new conveyor and spawner on each call, and its arguments isolate one
 * rule at a time. Lane speed 0 keeps parcels at their start point, spacing 0 lets one come every
 * frame, and a large spacing stops the flow after the first.
 */
#include <gtest/gtest.h>

#include "conveyor/ConveyorWorld.h"
#include "conveyor/PostSubjectsCreator.h"

namespace Velmora::Testing {
namespace {

using Engine::ConveyerBeginSide;
using Engine::PostSubject;

class PostSubjectsCreatorTest : public ConveyorWorld {
protected:
    // Two straight lanes of length 10; the begin conveyor has no loop to feed, so parcels ride to
    // the hold position and wait there.
    Engine::PostSubjectsCreator& Creator(float laneSpeed, float spacing, int spawnCount = 2) {
        // Each call replaces begin, so Lanes reads the conveyor of the latest creator even though
        // those of earlier cases are still in the world.
        begin = &MakeConveyer<Engine::ConveyerBegin>("Begin", Platform::Curve(), laneSpeed);
        begin->_splineRight = Straight({0, 0, -1}, {10, 0, -1});
        begin->_splineLeft = Straight({0, 0, 1}, {10, 0, 1});
        auto& creator = Make("Creator").AddComponent<Engine::PostSubjectsCreator>();
        creator._spawn = *begin;
        creator._content = Make("Parcels");
        creator._spawnCount = spawnCount;
        creator._scalePostSubject = 0.5f;
        creator._distanceBetweenPostSubjects = spacing;
        // Injection comes last, when the spawner's fields have their values.
        container.Inject(creator);
        return creator;
    }

    std::vector<ConveyerBeginSide> Lanes() const {
        std::vector<ConveyerBeginSide> lanes;
        const auto pairs = begin->Items2();
        // The pairs are read from back to front, which gives the lanes in the order the parcels
        // were spawned.
        for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
            lanes.push_back(pair->Side);
        }
        return lanes;
    }

    std::vector<int> Kinds(Engine::PostSubjectsCreator& creator, int count) {
        std::vector<int> kinds;
        for (int i = 0; i < count; ++i) {
            // Asking for a kind also advances the rotation, so these calls change the creator.
            kinds.push_back(creator.GetOfficeTypeCreatePostSubject()->ID());
        }
        return kinds;
    }

    Engine::ConveyerBegin* begin = nullptr;
};

TEST_F(PostSubjectsCreatorTest, LanesTakeTurnsAsTheSlotCountSays) {
    using enum ConveyerBeginSide;
    // Right comes once per round of spawnCount parcels and Left fills the rest: a count of 3 gives
    // Right, Left, Left and starts over. A round of one is Left alone.
    const struct {
        int spawnCount;
        std::vector<ConveyerBeginSide> lanes;
    } cases[] = {
        {2, {Right, Left, Right, Left}},
        {1, {Left, Left, Left, Left}},
        {3, {Right, Left, Left, Right, Left, Left}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spawnCount);
        // No spacing: a parcel every frame.
        Creator(0.0f, 0.0f, c.spawnCount);
        Frames(static_cast<int>(c.lanes.size()));
        EXPECT_EQ(Lanes(), c.lanes);
    }
}

TEST_F(PostSubjectsCreatorTest, KindsComeInTurnAmongTheOpenOffices) {
    // Level 1 has kinds 1 and 2 open, level 5 adds 3, level 10 adds 4, and level 20 has all six.
    // Each row is long enough to wrap back to kind 1.
    const struct {
        int playerLevel;
        std::vector<int> kinds;
    } cases[] = {
        {1, {1, 2, 1, 2, 1}},
        {5, {1, 2, 3, 1, 2, 3}},
        {10, {1, 2, 3, 4, 1}},
        {20, {1, 2, 3, 4, 5, 6, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playerLevel);
        levelManager.level = c.playerLevel;
        EXPECT_EQ(Kinds(Creator(0.0f, 0.0f), static_cast<int>(c.kinds.size())), c.kinds);
    }
    // An office opening mid-rotation joins it at its place.
    levelManager.level = 1;
    auto& creator = Creator(0.0f, 0.0f);
    EXPECT_EQ(Kinds(creator, 3), (std::vector<int>{1, 2, 1}));
    levelManager.level = 5;
    // The last kind given was 1, so the rotation goes on with 2, takes in the new 3, and then
    // wraps to 1.
    EXPECT_EQ(Kinds(creator, 4), (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(PostSubjectsCreatorTest, NextParcelComesOnceTheLastIsFarEnoughFromWhereItWasPut) {
    auto& creator = Creator(5.0f, 1.0f);
    Frames(1);
    ASSERT_EQ(creator.Items().size(), 1u);
    PostSubject& first = *creator.Items()[0];
    const glm::vec3 start = first.Owner().Position();
    ASSERT_TRUE(FramesUntil([&] { return creator.Items().size() == 2; }));
    const float away = glm::distance(first.Owner().Position(), start);
    EXPECT_GE(away, 1.0f);
    // A parcel travels 5 * 0.02 = 0.1 per frame and the distance is checked once a frame, so the
    // gap can overshoot by less than one frame's travel.
    EXPECT_LT(away, 1.0f + 5.0f * 0.02f + 1e-4f);

    // A last parcel that is gone does not hold the next one back.
    Frames(1);
    // This parcel was put down only moments ago and has not covered the spacing, so the spawn
    // below can come only from its being gone.
    PostSubject& last = *creator.Items().back();
    world->DestroyImmediate(last.Owner());
    EXPECT_EQ(creator.Items().size(), 1u);
    Frames(1);
    EXPECT_EQ(creator.Items().size(), 2u);
}

TEST_F(PostSubjectsCreatorTest, NewParcelIsCompleteWhenItIsAnnounced) {
    // A standing lane and a spacing of 100 mean the first parcel never gets out of the way, so
    // exactly one is announced.
    auto& creator = Creator(0.0f, 100.0f);
    int announced = 0;
    creator.OnCreatedPostSubject.Subscribe(this, [&](PostSubject& parcel) {
        ++announced;
        EXPECT_EQ(parcel.PostSubjectType(), &parcelKind(1));
        EXPECT_EQ(parcel.Owner().LocalScale(), glm::vec3(0.5f));
        EXPECT_EQ(parcel.Owner().Parent(), &begin->Owner());
        // The first of two slots is Right, so the parcel sits at the start of the right lane.
        EXPECT_EQ(parcel.Owner().Position(), glm::vec3(0, 0, -1));
        // Either price type may come up, so the expected material follows the parcel's own type.
        const auto& expected = parcel.PriceType() == Engine::PostSubjectPriceType::Gold
                                   ? parcel._goldMaterial
                                   : parcel._defaultMaterial;
        EXPECT_EQ(parcel._meshRenderer->material.color, expected.color);
        const glm::vec3 model = parcel.Owner().Children().front()->LocalEulerAngles();
        EXPECT_GE(model.y, 0.0f);
        EXPECT_LE(model.y, 360.0f);
        EXPECT_NEAR(model.x, 0.0f, 1e-3f);
    });
    Frames(3);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(creator.Items().size(), 1u);
    EXPECT_FALSE(creator.IsProcessing());
}

}  // namespace
}  // namespace Velmora::Testing
