/*
 * Checks that the place a conveyor writes for a parcel equals, bit for bit, the place an ordinary
 * body gets when sent to the same point. Before each comparison the world takes one step; then a
 * probe object under the same parent is sent to the expected world point and its local position is
 * read back. Each conveyor type turns curve points into world points by its own formula, which the
 * test passes in. Loops, feeding lanes and a change of loop are covered, with shifted, turned or
 * scaled parents.
 */
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "conveyor/ConveyorWorld.h"
#include "platform/SameBits.h"

namespace Velmora::Testing {
namespace {

using Engine::ConveyerItemPtr;
using Platform::SameBits;

// Conveyors put their parcels' bodies in place themselves; where they put them must be, to the
// bit, where the physics step puts a body asked to go to the parcel's point on the curve.
class ParcelPlacementTest : public ConveyorWorld {
protected:
    // The local position that the physics step gives a body under `parent` sent to `target`.
    glm::vec3 PutByPhysics(Platform::SceneObject& parent, const glm::vec3& target) {
        // The probe has to share the parcel's parent, since rounding in the conversion from world
        // to local depends on that parent's position, rotation and scale.
        Platform::SceneObject& probe = Make("Probe", &parent);
        probe.SetPosition(target);
        const glm::vec3 local = probe.LocalPosition();
        world->DestroyImmediate(probe);
        return local;
    }

    static void Skew(Platform::SceneObject& object, const glm::vec3& position, float yaw, float scale) {
        object.SetLocalPosition(position);
        object.SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
        object.SetLocalScale(glm::vec3(scale));
    }

    // Steps `frames` frames; after each, every item that moved must sit where physics would put it
    // given the world target `targetOf(local curve point)`. `between(frame)` runs before each step.
    void ExpectPlacedAsPhysics(Engine::FeedingConveyor& conveyor, const Platform::Curve& curve,
                               const std::vector<ConveyerItemPtr>& items,
                               const std::function<glm::vec3(const glm::vec3&)>& targetOf, int frames,
                               const std::function<void(int)>& between = {}) {
        // Counts the comparisons made, so that a run in which nothing moved cannot pass as a
        // success.
        int checked = 0;
        for (int frame = 0; frame < frames; ++frame) {
            if (between) {
                between(frame);
            }
            std::vector<float> before;
            for (const auto& item : items) {
                before.push_back(item->TF);
            }
            world->Step();
            for (std::size_t i = 0; i < items.size(); ++i) {
                // A parcel whose position did not change may not have been placed in this step, so
                // it is left out.
                if (items[i]->TF == before[i]) {
                    continue;
                }
                const glm::vec3 expected =
                    PutByPhysics(conveyor.Owner(), targetOf(curve.Interpolate(items[i]->TF)));
                // A failure here ends only this helper; the calling test goes on with its next
                // statement.
                ASSERT_TRUE(SameBits(items[i]->Transform->LocalPosition(), expected)) << "frame " << frame;
                ++checked;
            }
        }
        // With a single item this demands that it moved in every frame.
        EXPECT_GE(checked, frames);
    }
};

TEST_F(ParcelPlacementTest, ALoopPutsEachParcelWhereItsBodyWouldGoEvenAfterItsObjectMoved) {
    auto& cycle = MakeCycle(Polygon(5, 4.0f), 1.7f, 0.0f);
    Skew(cycle.Owner(), glm::vec3(2.3f, 0.4f, -7.1f), 23.0f, 1.1f);
    std::vector<ConveyerItemPtr> items;
    for (const float tf : {0.1f, 0.4f, 0.8f}) {
        items.push_back(ItemFor(MakeParcel(1)));
        cycle.AddItem(items.back(), false);
        items.back()->TF = tf;
    }
    Platform::SceneObject& loop = cycle.Owner();
    ExpectPlacedAsPhysics(
        cycle, cycle.Spline(), items, [&](const glm::vec3& point) { return loop.TransformPoint(point); }, 60,
        [&](int frame) {
            // The loop is moved halfway through, before the step of frame 30. A conveyor that kept
            // using its parent's earlier placement would fail from that frame on.
            if (frame == 30) {
                Skew(loop, glm::vec3(-1.0f, 0.0f, 3.0f), 71.0f, 0.9f);
            }
        });
}

TEST_F(ParcelPlacementTest, FeedingLanesPutEachParcelWhereItsBodyWouldGo) {
    auto& cycle = MakeCycle(Straight({0, 0, 0}, {0, 0, 40}), 0.0f, 0.0f);
    auto& feeding =
        MakeConveyer<Engine::FeedingConveyor>("Feeding", Straight({-9, 0, 0.3f}, {0, 0.2f, 0}), 2.3f);
    Skew(feeding.Owner(), glm::vec3(0.7f, 0.1f, -3.3f), -17.0f, 1.0f);
    feeding.SetNextConveyer(cycle);
    auto& begin = MakeConveyer<Engine::ConveyerBegin>("Begin", Platform::Curve(), 1.9f);
    begin._splineLeft = Straight({-7, 0, -1}, {0, 0, -0.5f});
    begin._splineRight = Straight({-7, 0, 1}, {0, 0, 0.5f});
    Skew(begin.Owner(), glm::vec3(5.1f, 0.3f, 2.9f), 0.0f, 1.0f);
    begin.SetNextConveyer(cycle);
    std::vector<ConveyerItemPtr> fed;
    for (int i = 0; i < 2; ++i) {
        fed.push_back(ItemFor(MakeParcel(1)));
        feeding.AddItem(fed.back(), true);
        // The parcels start at 0.3 and 0.6. At speed 2.3 and 0.02 seconds a step, 40 steps cover
        // 1.84 of about 9 units, so the leading one ends near 0.8, short of the hold position, and
        // both keep moving.
        fed.back()->TF = 0.3f * static_cast<float>(i + 1);
    }
    std::vector<ConveyerItemPtr> left{ItemFor(MakeParcel(1))};
    begin.AddItem(left.front(), Engine::ConveyerBeginSide::Left);
    std::vector<ConveyerItemPtr> right{ItemFor(MakeParcel(1))};
    begin.AddItem(right.front(), Engine::ConveyerBeginSide::Right);

    // The feeding conveyor turns its points by its rotation; the begin conveyor's lanes do not turn.
    Platform::SceneObject& feeder = feeding.Owner();
    Platform::SceneObject& lanes = begin.Owner();
    // The formula is written out instead of calling TransformPoint: even where both give the same
    // point, a different order of operations could change the last bits.
    ExpectPlacedAsPhysics(
        feeding, feeding.Spline(), fed,
        [&](const glm::vec3& p) { return feeder.Position() + feeder.Rotation() * p; }, 40);
    ExpectPlacedAsPhysics(
        begin, begin._splineLeft, left, [&](const glm::vec3& p) { return lanes.Position() + p; }, 40);
    // The three runs share one world, so this lane has already travelled 80 steps. At 0.038 units
    // a step it ends near 0.65 after 120, still moving, as the count of comparisons requires.
    ExpectPlacedAsPhysics(
        begin, begin._splineRight, right, [&](const glm::vec3& p) { return lanes.Position() + p; }, 40);
}

TEST_F(ParcelPlacementTest, AParcelCarriedToAnotherLoopIsPlacedOnThatLoopAtItsNextStep) {
    auto& small = MakeCycle(Polygon(5, 3.0f), 1.0f, 0.0f);
    auto& large = MakeCycle(Polygon(5, 6.0f), 1.0f, 0.0f);
    Skew(large.Owner(), glm::vec3(4.0f, 0.0f, 1.0f), 40.0f, 1.0f);
    ConveyerItemPtr item = ItemFor(MakeParcel(1));
    small.AddItem(item, false);
    item->TF = 0.3f;
    Frames(5);
    // The parcel joins the new loop before it leaves the old one. Removal must therefore not touch
    // the parent that joining has just set, which the next check confirms.
    large.AddItem(item, false);
    small.RemoveItem(item);
    EXPECT_EQ(item->Transform->Parent(), &large.Owner());
    Platform::SceneObject& loop = large.Owner();
    ExpectPlacedAsPhysics(
        large, large.Spline(), {item}, [&](const glm::vec3& point) { return loop.TransformPoint(point); }, 5);
}

}  // namespace
}  // namespace Velmora::Testing
