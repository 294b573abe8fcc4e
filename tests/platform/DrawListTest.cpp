// The frame's draw list is kept from one frame to the next; whatever happens to a renderer, its
// object or the object's parents, each frame's list must be the one built from nothing.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Graphics.h"
#include "platform/MeshRenderer.h"
#include "platform/SameBits.h"
#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

// What a renderer draws, made from its fields and its object's matrix with nothing kept.
MeshInstance Fresh(const MeshRenderer& renderer) {
    // Read from right to left: the size is applied first, then the rotation, then the offset. The
    // object's own matrix goes in front of these, so the offset is in the object's space.
    const glm::mat4 local = glm::scale(glm::translate(glm::mat4(1.0f), renderer.offset) *
                                           glm::mat4_cast(QuatFromEuler(renderer.eulerAngles)),
                                       renderer.size);
    return MeshInstance{renderer.mesh, renderer.Owner().LocalToWorld() * local, renderer.material.color,
                        renderer.material.emission, renderer.castsShadow};
}

// Sets up two parents with two renderers each and compares a frame's list with instances worked
// out again by Fresh. A test that adds, removes or reorders renderers must change drawn in the
// same way before the next comparison.
class DrawListTest : public Testing::TestWorld {
protected:
    DrawListTest() {
        backend.SetDraws(true);
        left = &Make("left");
        right = &Make("right");
        right->SetPosition({4, 0, 0});
        for (int i = 0; i < 4; ++i) {
            // Parts 0 and 1 go under left, parts 2 and 3 under right, which stands 4 units along
            // x.
            SceneObject& object = Make(("part " + std::to_string(i)).c_str(), i < 2 ? left : right);
            object.SetLocalPosition({0, static_cast<float>(i), 0});
            MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
            // Size and colour differ from part to part, so two instances in the wrong order would
            // not compare equal.
            renderer.size = {0.5f, 1.0f + i, 0.25f};
            renderer.material.color = Color::Rgb(0x203040 * static_cast<std::uint32_t>(i + 1));
            drawn.push_back(&renderer);
        }
    }

    // Runs a frame and compares its list with one made from the renderers expected, in order.
    void ExpectFreshList(const std::string& step) {
        // The list is made during a frame, so a change shows in LastFrame once another frame has
        // run.
        Frames(1);
        const std::vector<MeshInstance>& meshes = world->GetGraphics().LastFrame().meshes;
        // The loop below indexes meshes by the length of drawn, so the sizes must match first. A
        // failed ASSERT leaves this helper, not the test that called it.
        ASSERT_EQ(meshes.size(), drawn.size()) << step;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const MeshInstance expected = Fresh(*drawn[i]);
            // Compared bit for bit: a matrix kept from earlier frames must be the very one a new
            // calculation gives, not a close one.
            EXPECT_TRUE(SameBits(meshes[i].model, expected.model)) << step << ": instance " << i;
            EXPECT_EQ(meshes[i].mesh, expected.mesh) << step << ": instance " << i;
            EXPECT_EQ(meshes[i].color, expected.color) << step << ": instance " << i;
            EXPECT_EQ(meshes[i].emission, expected.emission) << step << ": instance " << i;
            EXPECT_EQ(meshes[i].castsShadow, expected.castsShadow) << step << ": instance " << i;
        }
    }

    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    // Expected drawing order, which need not be creation order. The pointers do not own the
    // renderers, so one that is destroyed must be taken out.
    std::vector<MeshRenderer*> drawn;
};

TEST_F(DrawListTest, EachFrameDrawsEveryRendererWhereItIsNow) {
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes build on one another: each starts from the scene left by those before it, so
    // their order matters to what is covered.
    const std::vector<Change> changes = {
        {"the object moves",
         [&] {
             drawn[0]->Owner().SetPosition({1, 2, 3});
         }},
        {"the object turns and grows",
         [&] {
             drawn[1]->Owner().SetLocalEulerAngles({0, 30, 10});
             drawn[1]->Owner().SetLocalScale({2, 1, 1});
         }},
        {"a parent moves",
         [&] {
             // Parts 0 and 1 are not touched themselves, yet their matrices must follow the
             // parent.
             left->SetPosition({-3, 1, 0});
         }},
        {"a parent turns",
         [&] {
             // Parts 2 and 3 stand on the axis of this turn, so they keep their positions and just
             // their orientation changes.
             right->SetLocalEulerAngles({0, 90, 0});
         }},
        {"reparented, keeping its place", [&] { drawn[0]->Owner().SetParent(right, true); }},
        {"reparented, keeping its local place", [&] { drawn[3]->Owner().SetParent(left); }},
        {"unparented", [&] { drawn[2]->Owner().SetParent(nullptr); }},
        {"the mesh changes", [&] { drawn[2]->mesh = MeshKind::Cylinder; }},
        {"the material is set",
         [&] {
             drawn[1]->SetMaterial({Color::Rgb(0xFFD700), Color{1, 1, 0, 0.5f}});
         }},
        {"the colour is written", [&] { drawn[3]->material.color = Color::Rgb(0x102030); }},
        {"the shadow is switched off", [&] { drawn[0]->castsShadow = false; }},
        {"the mesh's offset, angles and size change",
         [&] {
             // Three renderers get one changed field each, written directly and without a setter
             // call.
             drawn[1]->offset = {0, 0.5f, 0};
             drawn[2]->eulerAngles = {0, 45, 0};
             drawn[3]->size = {1, 1, 1};
         }},
        {"the model is asked for between frames",
         [&] {
             // The model is read after the move and before the frame; that read must not keep the
             // new place out of the next list.
             drawn[0]->Owner().SetPosition({5, 5, 5});
             (void)drawn[0]->Model();
         }},
        {"an object moves back to where it was",
         [&] {
             drawn[1]->Owner().SetPosition({7, 0, 0});
             // A frame is drawn at the first position, so the list kept from it is out of date
             // when the object moves again.
             Frames(1);
             drawn[1]->Owner().SetPosition({0, 0, 0});
         }},
        {"nothing changes", [] {}},
    };
    // Gives the changes below an earlier frame's list to start from.
    ExpectFreshList("the first frame");
    for (const Change& change : changes) {
        change.apply();
        ExpectFreshList(change.name);
    }
}

TEST_F(DrawListTest, RenderersComingAndGoingKeepTheirOrder) {
    ExpectFreshList("the first frame");

    MeshRenderer* back = drawn[1];
    back->SetEnabled(false);
    // Taken out here by hand, since drawn holds the order the next frame is checked against.
    drawn.erase(drawn.begin() + 1);
    ExpectFreshList("a renderer switched off");

    back->SetEnabled(true);
    // Moved while switched off, so the place it had when last drawn must not come back with it.
    back->Owner().SetPosition({9, 9, 9});
    // A renderer switched on again joins at the end instead of its former place: the order is now
    // parts 0, 2, 3, 1.
    drawn.push_back(back);
    ExpectFreshList("switched on again after moving");

    SceneObject& added = Make("added", right);
    MeshRenderer& renderer = added.AddComponent<MeshRenderer>();
    drawn.push_back(&renderer);
    // One comes and one goes, so the list has four entries both before and after; its length alone
    // does not show the change.
    drawn[0]->SetEnabled(false);
    drawn.erase(drawn.begin());
    ExpectFreshList("one added and one switched off in the same frame");

    // This is part 3, a child of right. The erase below drops its pointer before anything reads it
    // again, and the parent's move has to reach the children that remain.
    world->DestroyImmediate(drawn[1]->Owner());
    drawn.erase(drawn.begin() + 1);
    right->SetPosition({0, -1, 0});
    ExpectFreshList("one destroyed while its parent moves");

    left->SetActive(false);
    // Deactivating left hides the renderers below it though they stay enabled themselves. Part 1
    // goes from the list; part 2 and the added one stay.
    std::erase_if(drawn, [&](MeshRenderer* r) { return r->Owner().Parent() == left; });
    ExpectFreshList("a parent deactivated");
}

}  // namespace
}  // namespace Velmora::Platform
