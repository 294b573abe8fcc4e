/*
 * Checks that a shop row's state decides which of its objects are active and whether a tap counts
 * as a press. ItemShop and AnimatorStateObjects share one animator, so a state set on the item
 * reaches the rules through it. The test sets a state, runs a frame for the rules to act, then
 * taps.
 */
#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"
#include "ui/AnimatorStateObjects.h"
#include "ui/ItemShop.h"

namespace Velmora::Engine {
namespace {

// A shop row as the interface template authors it: a locked row cannot be pressed and a finished
// one shows its marker instead of its buy button.
class AnimatorStateObjectsTest : public Testing::UiFixture {
protected:
    void SetUp() override {
        world->BeginConstruction();
        Platform::Canvas& canvas = MakeCanvas("Canvas");
        canvas.Owner().AddComponent<Platform::RectTransform>();
        Platform::SceneObject& row = MakeRect("Row", canvas.Owner(), {0.5f, 0.5f}, {800.0f, 200.0f}).Owner();
        auto& group = row.AddComponent<Platform::CanvasGroup>();
        auto& animator = row.AddComponent<Platform::Animator>();
        for (const char* state : {"Locked", "Available", "NotEnoughFunds", "MaxLevel"}) {
            animator.states.push_back(Platform::AnimatorState{.name = std::string("State - ") + state});
        }
        button = &MakeButton("Buy", row, {0.5f, 0.5f}, {300.0f, 100.0f}, clicks);
        marker = &Make("Marker", &row);
        // Starts hidden, so finding it active later proves that the MaxLevel rule showed it.
        marker->SetActive(false);
        item = &row.AddComponent<ItemShop>();
        item->_upgradeButton = button;
        item->_animator = &animator;
        auto& objects = row.AddComponent<AnimatorStateObjects>();
        objects._animator = &animator;
        objects._group = &group;
        const Platform::Ref<Platform::SceneObject> buy(&button->Owner());
        // A rule holds the state name, the objects to show, the objects to hide and whether the
        // row can be pressed. The names must match the animator states built above, prefix
        // included.
        objects._rules = {{"State - Locked", {buy}, {marker}, false},
                          {"State - Available", {buy}, {marker}, true},
                          {"State - MaxLevel", {marker}, {buy}, false}};
        world->EndConstruction();
        item->OnClick.Subscribe(this, [this] { ++presses; });
    }

    void Tap() {
        // The single press counted in the Available state confirms that this point hits the
        // button; without that, the zero presses while locked would prove nothing.
        backend.Tap({270.0f, 480.0f});
        Frames(2);
    }

    Platform::Button* button = nullptr;
    Platform::SceneObject* marker = nullptr;
    ItemShop* item = nullptr;
    int clicks = 0;
    int presses = 0;
};

TEST_F(AnimatorStateObjectsTest, TheStatesDecideWhatIsShownAndWhetherTheRowCanBePressed) {
    item->SetState(ItemShopState::Locked);
    Frames(1);
    Tap();
    EXPECT_EQ(presses, 0);

    item->SetState(ItemShopState::Available);
    Frames(1);
    Tap();
    EXPECT_EQ(presses, 1);

    item->SetState(ItemShopState::MaxLevel);
    Frames(1);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_FALSE(button->Owner().ActiveSelf());
    // The count is cumulative, so it must still be the one press from the Available state.
    Tap();
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace Velmora::Engine
