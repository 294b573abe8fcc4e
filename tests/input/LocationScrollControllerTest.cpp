#include <vector>

#include "input/InputFixture.h"
#include "input/LocationScrollController.h"
#include "input/SceneObjectDragController.h"

namespace Velmora {
namespace {

// The fixture's camera looks straight down; the scroll gets a camera of its own that looks along
// +z, whose view spans 2 × size in world y.
class LocationScrollTest : public Testing::InputFixture {
protected:
    LocationScrollController& MakeScroll(float progress, float length = 30.0f) {
        world->BeginConstruction();  // Awake runs once the fields are set, as in a template
        auto& eye = Make("scroll camera");
        eye.SetPosition({0, 0, -20});
        view = &eye.AddComponent<Platform::Camera>();
        view->projection = Platform::Projection::Orthographic;
        view->orthographicSize = 5.0f;
        view->isMain = false;
        target = &Make("target");
        auto& object = Make("scroll");
        object.SetLocalScale({1, 1, length});
        auto& drag = object.AddComponent<SceneObjectDragController>();
        auto& scroll = object.AddComponent<LocationScrollController>();
        scroll._moveSpeed = 0.001f;
        scroll._movementTarget = *target;
        scroll._dragController = drag;
        scroll._camera = *view;
        scroll._progress = progress;
        world->EndConstruction();
        scroll.OnChangedProgress.Subscribe(this, [this](float value) { changes.push_back(value); });
        Frames(1);
        return scroll;
    }

    // Drags from `from` to `to` (screen pixels; y grows downwards) in `steps` moves, then releases.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        backend.PointerDown(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            backend.PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        backend.PointerUp(to);
        Frames(1);
    }

    Platform::Camera* view = nullptr;
    Platform::SceneObject* target = nullptr;
    std::vector<float> changes;
};

TEST_F(LocationScrollTest, MaxYIsTheLengthLessTheViewAndFollowsTheCameraEveryFrame) {
    LocationScrollController& scroll = MakeScroll(0.0f);
    const float h = 10.0f;
    EXPECT_NEAR(scroll.MaxY(), 30.0f - (h + h * 0.16420361f + h * 0.0591133f), 1e-4f);
    view->orthographicSize = 8.0f;
    Frames(1);
    EXPECT_NEAR(scroll.MaxY(), 30.0f - 16.0f * 1.22331691f, 1e-4f);
    // A view that sees more than the length still gives a distance to travel, never a negative one.
    view->orthographicSize = 20.0f;
    Frames(1);
    EXPECT_NEAR(scroll.MaxY(), 40.0f * 1.22331691f - 30.0f, 1e-3f);
}

TEST_F(LocationScrollTest, DraggingDownRaisesTheProgressAndMovesTheTargetAlongZ) {
    LocationScrollController& scroll = MakeScroll(0.0f);
    Drag({500, 400}, {500, 600});  // 200 pixels down
    EXPECT_NEAR(scroll.Progress(), 0.2f, 1e-5f);
    ASSERT_EQ(changes.size(), 4u);  // one per step with movement
    EXPECT_NEAR(target->LocalPosition().z, scroll.MaxY() * 0.2f, 1e-4f);
    EXPECT_EQ(target->LocalPosition().x, 0.0f);
    EXPECT_EQ(target->LocalPosition().y, 0.0f);
    Drag({500, 600}, {500, 500});  // 100 pixels up
    EXPECT_NEAR(scroll.Progress(), 0.1f, 1e-5f);
}

TEST_F(LocationScrollTest, ABoundStopsTheProgressAndNotifiesOnlyOnReachingIt) {
    struct Case {
        const char* name;
        float start;
        glm::vec2 to;
        float end;
        std::size_t notifications;
    };
    const Case cases[] = {
        {"up past 0", 0.05f, {500, 100}, 0.0f, 1u},  // the first step reaches 0, the rest stay there
        {"down past 1", 0.95f, {500, 900}, 1.0f, 1u},
        {"up at 0", 0.0f, {500, 300}, 0.0f, 0u},
        {"sideways only", 0.5f, {900, 500}, 0.5f, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        LocationScrollController& scroll = MakeScroll(c.start);
        Drag({500, 500}, c.to);
        EXPECT_FLOAT_EQ(scroll.Progress(), c.end);
        EXPECT_EQ(changes.size(), c.notifications);
        scroll.Owner().GetWorld().DestroyImmediate(scroll.Owner());
    }
}

TEST_F(LocationScrollTest, TheTargetKeepsItsPlaceUntilTheFirstDrag) {
    MakeScroll(0.5f);
    target->SetLocalPosition({1, 2, 3});
    Frames(5);
    EXPECT_EQ(target->LocalPosition(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace Velmora
