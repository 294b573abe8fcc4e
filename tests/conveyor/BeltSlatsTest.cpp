/*
 * Checks how ConveyorBeltLinesElementController spreads slats along a belt, moves them and keeps
 * them on its surface. Belt() builds a belt whose z scale is its length, hangs the controller
 * below it and gives the slats a separate parent, so their places must be worked out from the belt
 * rather than inherited. Positions() reads each slat's TF, its place as a share of the belt from 0
 * at the start towards 1 at the end. The tests step fixed frames and compare these shares, or the
 * world positions they lead to, with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/ConveyorWorld.h"
#include "core/GameLayers.h"
#include "platform/Template.h"

namespace Velmora::Testing {
namespace {

using Engine::ConveyorBeltLinesElementController;
using Engine::ConveyorState;

// A belt of length 10 from (0,0,0) along +x (the parent's forward axis turned by 90 degrees).
class BeltSlatsTest : public ConveyorWorld {
protected:
    BeltSlatsTest() {
        // The template has to be registered before it is loaded. Result() can be read at once
        // because the base constructor has already switched on immediate loads.
        resources().RegisterTemplate("Slat", [](Platform::SceneObject& root) { root.SetName("Slat"); });
        slatTemplate = resources().LoadTemplateAsync("Slat")->Result();
    }

    ConveyorBeltLinesElementController& Belt(float length, float spacing, float speed) {
        Platform::SceneObject& belt = Make("Belt");
        belt.SetEulerAngles({0, 90, 0});
        belt.SetLocalScale({1, 1, length});
        // The fields are set before EndConstruction because the slats are laid out from them by
        // the time Belt() returns: the first test reads the slats without stepping a frame.
        world->BeginConstruction();
        auto& slats = Make("Slats", &belt).AddComponent<ConveyorBeltLinesElementController>();
        slats._distance = spacing;
        slats._lineTemplate = slatTemplate;
        slats._content = Make("Content");
        slats._speed = speed;
        world->EndConstruction();
        return slats;
    }

    static std::vector<float> Positions(const ConveyorBeltLinesElementController& slats) {
        std::vector<float> tfs;
        for (const auto& line : slats.Lines()) {
            tfs.push_back(line.TF);
        }
        return tfs;
    }

    Platform::Template* slatTemplate = nullptr;
};

TEST_F(BeltSlatsTest, SlatsAreSpreadEvenlyAlongTheBelt) {
    // Spacing 3 does not divide length 10, so the slats lie closer than asked: five of them, 0.2 *
    // 10 = 2 units apart.
    auto& slats = Belt(10.0f, 3.0f, 0.0f);
    const std::vector<float> expected{0.0f, 0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(Positions(slats), expected);
    for (const auto& line : slats.Lines()) {
        ASSERT_TRUE(line.lineObject);
        EXPECT_EQ(line.lineObject->Parent(), slats._content.Get());
        EXPECT_TRUE(line.lineObject->ActiveSelf());
    }
}

TEST_F(BeltSlatsTest, SlatsWrapFromTheEndToTheStart) {
    // 2.3 of the belt in one step: 0.9 ends at 0.2, and the others wrap as well.
    auto& slats = Belt(10.0f, 3.0f, 23.0f / Platform::GameTime::kFixedDeltaTime);
    Frames(1);
    const std::vector<float> tfs = Positions(slats);
    // Each value is the old place plus 2.3 with whole laps dropped: 0.0 gives 0.3, 0.2 gives 2.5
    // and so 0.5, 0.8 gives 3.1 and so 0.1. The list keeps the order of the slats, not of their
    // places.
    const float expected[] = {0.3f, 0.5f, 0.7f, 0.9f, 0.1f};
    for (std::size_t i = 0; i < tfs.size(); ++i) {
        EXPECT_NEAR(tfs[i], expected[i], 1e-4f);
        EXPECT_GE(tfs[i], 0.0f);
        EXPECT_LT(tfs[i], 1.0f);
    }
    const glm::vec3 at = slats.Lines()[4].lineObject->Position();
    EXPECT_NEAR(at.x, 1.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f);
}

TEST_F(BeltSlatsTest, StoppedOrStillSlatsKeepTheirPlaces) {
    auto& still = Belt(10.0f, 3.0f, 0.0f);
    auto& stopped = Belt(10.0f, 3.0f, 5.0f);
    stopped.SetState(ConveyorState::Stoped);
    const auto before = Positions(stopped);
    Frames(10);
    EXPECT_EQ(Positions(still), (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(Positions(stopped), before);
    stopped.SetState(ConveyorState::Work);
    Frames(1);
    // One step at speed 5 covers 0.1 units, 0.01 of the belt, so slat 1 goes from 0.2 to 0.21 and
    // the ten stopped frames are not made up for.
    EXPECT_NEAR(Positions(stopped)[1], 0.2f + 5.0f * 0.02f / 10.0f, 1e-5f);
}

TEST_F(BeltSlatsTest, SlatsLieOnTheBeltSurfaceWhereThereIsOne) {
    auto& slats = Belt(10.0f, 3.0f, 0.0f);
    Platform::SceneObject& surface = Make("Surface");
    surface.SetLayer(Core::Layers::Belt);
    surface.SetPosition({2.5f, 0.25f, 0.0f});
    // The box spans x from 0 to 5 with its top at y = 0.5, so it covers only the first half of the
    // belt.
    surface.AddComponent<Platform::BoxCollider>().size = glm::vec3(5.0f, 0.5f, 2.0f);
    // A tall object on another layer is not the belt.
    Platform::SceneObject& crate = Make("Crate");
    crate.SetPosition({7.5f, 1.0f, 0.0f});
    crate.AddComponent<Platform::BoxCollider>().size = glm::vec3(2.0f, 2.0f, 2.0f);

    // TF 0.2 is x = 2, on the box. TF 0.75 is x = 7.5, under the crate, whose layer does not
    // count, so the belt's own height 0 remains.
    EXPECT_NEAR(slats.GetPositionByTF(0.2f).y, 0.5f, 1e-4f);
    EXPECT_NEAR(slats.GetPositionByTF(0.75f).y, 0.0f, 1e-4f);
    // A TF beyond 1 is held at the belt's end, x = 10 and not 15. A point with no surface keeps
    // the height it came with, here 3.
    EXPECT_NEAR(slats.GetPositionByTF(1.5f).x, 10.0f, 1e-4f);
    EXPECT_NEAR(slats.GetPositionY({20.0f, 3.0f, 0.0f}), 3.0f, 1e-4f);
}

TEST_F(BeltSlatsTest, MovingSlatsFollowTheSurfaceAsItComesAndGoes) {
    auto& slats = Belt(10.0f, 3.0f, 1.0f);
    Frames(1);
    EXPECT_NEAR(slats.Lines()[0].lineObject->Position().y, 0.0f, 1e-4f);

    Platform::SceneObject& surface = Make("Surface");
    surface.SetLayer(Core::Layers::Belt);
    surface.SetPosition({5.0f, 0.25f, 0.0f});
    // Spans x from -1 to 11, past both ends, so it lies under every slat wherever the steps have
    // moved it.
    surface.AddComponent<Platform::BoxCollider>().size = glm::vec3(12.0f, 0.5f, 2.0f);
    Frames(1);
    for (const auto& line : slats.Lines()) {
        EXPECT_NEAR(line.lineObject->Position().y, 0.5f, 1e-4f);
    }

    surface.SetActive(false);
    Frames(1);
    for (const auto& line : slats.Lines()) {
        EXPECT_NEAR(line.lineObject->Position().y, 0.0f, 1e-4f);
    }
}

// The belt's ends are kept between steps: a belt carried by its parent, and a slat parent that
// moves, must still leave every slat on the belt.
TEST_F(BeltSlatsTest, SlatsStayOnTheirBeltWhenItsParentOrTheirOwnParentMoves) {
    auto& slats = Belt(10.0f, 3.0f, 1.0f);
    Platform::SceneObject& site = Make("Site");
    slats.Owner().Parent()->SetParent(&site, true);
    Frames(1);
    auto expectOnBelt = [&](float z) {
        for (const auto& line : slats.Lines()) {
            const glm::vec3 position = line.lineObject->Position();
            EXPECT_NEAR(position.x, 10.0f * line.TF, 1e-4f);
            EXPECT_NEAR(position.y, 0.0f, 1e-4f);
            EXPECT_NEAR(position.z, z, 1e-4f);
        }
    };
    expectOnBelt(0.0f);
    site.SetLocalPosition({0.0f, 0.0f, 4.0f});
    Frames(1);
    expectOnBelt(4.0f);
    // Moving and turning the slats' parent would carry them off the belt if their local positions
    // were kept; the next step has to place them in world space again.
    slats._content->SetLocalPosition({1.0f, 2.0f, 3.0f});
    slats._content->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    Frames(1);
    expectOnBelt(4.0f);
}

}  // namespace
}  // namespace Velmora::Testing
