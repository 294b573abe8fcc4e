/*
 * Checks how views open and close on events, which one the back event closes, and how the animator
 * carries an object from one state to another. Views are shown by a named event or directly, play
 * their animation while frames run, and are switched off once the hide animation has ended.
 * Whether a view is open and whether its object is active are therefore separate: a closing view
 * is no longer open but stays active until it has faded. Tests let time pass with Frames and
 * Seconds between a call and its result.
 */
#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/View.h"

namespace Velmora::Platform {
namespace {

class ViewTest : public Testing::UiFixture {
protected:
    // The base fixture is complete before members are initialised, so its helpers can already be
    // used here.
    ViewTest() : canvas(MakeCanvas("master")) {}

    // A hidden full-screen window with a fade-and-pop animation, shown by "<name> - Show".
    View& MakeWindow(const std::string& name) {
        auto& object = Make(name.c_str(), &canvas.Owner());
        object.AddComponent<RectTransform>().Stretch();
        object.AddComponent<Image>();
        auto& animator = object.AddComponent<Animator>();
        // No duration is given, so both states use the animator's default, which the tests expect
        // to be over within 0.2 seconds.
        animator.states = {AnimatorState{.name = "Show", .scale = glm::vec3(1.0f), .alpha = 1.0f},
                           AnimatorState{.name = "Hide", .scale = glm::vec3(0.8f), .alpha = 0.0f}};
        auto& view = object.AddComponent<View>();
        view.showEvents = {name + " - Show"};
        // Switched off last, once the components are in place, so showing the view has to activate
        // the object itself.
        object.SetActive(false);
        return view;
    }

    Canvas& canvas;
};

TEST_F(ViewTest, ANamedEventShowsTheViewAndTheBackEventClosesIt) {
    View& office = MakeWindow("OfficeView");
    std::vector<std::string> heard;
    Ui().OnUiEvent.Subscribe(this, [&](const std::string& name) { heard.push_back(name); });

    Ui().Send("OfficeView - Show");
    EXPECT_TRUE(office.Owner().ActiveSelf());
    // MakeWindow adds no group, so one has to be on the object by the time the view has been
    // shown. The reference stays in use after the object is switched off.
    const auto& group = *office.GetComponent<CanvasGroup>();
    EXPECT_EQ(group.alpha, 0.0f);  // the pop starts from the hide state
    Seconds(0.2);
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_EQ(office.Owner().LocalScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Ui().IsOverUi({270, 480}));

    Ui().Send(UiSystem::kBackEvent);
    EXPECT_FALSE(office.IsOpen());
    EXPECT_FALSE(Ui().IsOverUi({270, 480}));  // a closing view lets presses through at once
    EXPECT_TRUE(office.Owner().ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(office.Owner().ActiveSelf());
    EXPECT_EQ(group.alpha, 0.0f);
    // Listeners hear the events the views react to as well, in the order they were sent.
    EXPECT_EQ(heard, (std::vector<std::string>{"OfficeView - Show", "General - Back"}));
}

// The back event closes what the player sees on top: windows of one canvas are drawn in their
// order there whatever order they opened in, a canvas of a later layer draws over an earlier one,
// and of views with no order between them the most recently shown is on top.
TEST_F(ViewTest, BackClosesTheOpenViewDrawnOnTop) {
    View& a = MakeWindow("A");
    View& b = MakeWindow("B");
    View& c = MakeWindow("C");
    View& hud = MakeWindow("Hud");
    hud.closeOnBack = false;
    const auto openViews = [&] {
        std::string open;
        // Lists the open views in creation order, whatever order they were opened in, so the
        // strings below are stable.
        for (View* view : {&a, &b, &c, &hud}) {
            open += view->IsOpen() ? view->Owner().Name() : "";
        }
        return open;
    };
    // C is created after A and B but opened first, so closing by time of opening would give a
    // different order from closing by drawing order.
    for (const char* name : {"C", "B", "Hud", "A"}) {
        Ui().Send(std::string(name) + " - Show");
    }
    Frames(1);
    // C, B and A close in turn. Hud is drawn in front of them but has closeOnBack off, so it is
    // passed over, and the fourth back event finds nothing to close.
    const std::vector<std::string> afterEachBack = {"ABHud", "AHud", "Hud", "Hud"};
    for (const std::string& expected : afterEachBack) {
        Ui().Send("General - Back");
        Seconds(0.2);
        EXPECT_EQ(openViews(), expected);
    }

    Ui().Send("A - Show");
    Ui().Send("B - Show");
    b.Hide();  // closed directly: no longer on top
    Seconds(0.2);
    // Hud is still open and drawn above A, so views that do not close on back are not counted as
    // the top one either.
    EXPECT_EQ(Ui().TopView(), &a);

    // Layer 1 is drawn over the master canvas, which has the default order 0.
    Canvas& popups = MakeCanvas("popups", 1);
    auto& notice = Make("Notice", &popups.Owner()).AddComponent<View>();
    notice.Show();
    Ui().Send("C - Show");  // opened later, but drawn under the later layer
    EXPECT_EQ(Ui().TopView(), &notice);
    notice.Hide();
    // A and C are both open on the master canvas, and C is drawn later.
    EXPECT_EQ(Ui().TopView(), &c);

    auto& loose = Make("Loose").AddComponent<View>();  // under no canvas: no drawing order
    loose.Show();
    EXPECT_EQ(Ui().TopView(), &loose);
    // Already open, but showing it again renews its place in time, which decides against a view
    // without a canvas.
    c.Show();  // shown again: the most recent of the two
    EXPECT_EQ(Ui().TopView(), &c);
}

TEST_F(ViewTest, ShowingAClosingViewTurnsItBack) {
    View& view = MakeWindow("Panel");
    view.Show();
    Seconds(0.2);
    view.Hide();
    // A few frames leave the hide animation part way, so the next Show has to replace it. If its
    // end still took effect, the object would be switched off while the view is open.
    Frames(3);
    view.Show();
    Seconds(0.3);
    EXPECT_TRUE(view.Owner().ActiveSelf());
    EXPECT_TRUE(view.IsOpen());
    EXPECT_EQ(view.GetComponent<CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(Ui().TopView(), &view);
}

TEST_F(ViewTest, AButtonCanSendTheBackEvent) {
    View& view = MakeWindow("Collect");
    int clicks = 0;
    Button& close = MakeButton("close", view.Owner(), {0.5f, 0.5f}, {200, 100}, clicks);
    // A second listener beside the counter. It closes the view while the click of a button inside
    // that view is being delivered.
    close.OnClick.Subscribe(this, [this] { Ui().Send("General - Back"); });
    Ui().Send("Collect - Show");
    Seconds(0.2);
    backend.Tap({270, 480});
    // Long enough for the tap to be handled and the hide animation to finish.
    Seconds(0.3);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(view.Owner().ActiveSelf());
}

class AnimatorTest : public Testing::UiFixture {};

TEST_F(AnimatorTest, TweensToTheStatesValuesAndReportsArrival) {
    Canvas& canvas = MakeCanvas("canvas");
    Image& image = MakeImage("item", canvas.Owner(), {0.5f, 0.5f}, {100, 100});
    image.color = Color{1, 1, 1, 1};
    auto& animator = image.Owner().AddComponent<Animator>();
    const Color locked{0.5f, 0.25f, 0.0f, 0.5f};
    // Fields a state does not name are left alone: Locked sets no alpha, and Faded changes neither
    // scale nor position.
    animator.states = {AnimatorState{.name = "State - Locked",
                                     .scale = glm::vec3(2.0f),
                                     .anchoredPosition = glm::vec2(100, -50),
                                     .color = locked},
                       AnimatorState{.name = "State - Faded", .alpha = 0.0f, .seconds = 0.0f}};
    int reached = 0;
    animator.Play("State - Locked", [&] { ++reached; });
    Frames(1);
    // Part way through the default duration, so the scale must lie strictly between its start at 1
    // and its target at 2.
    Seconds(0.05);
    const float midScale = image.Owner().LocalScale().x;
    EXPECT_GT(midScale, 1.0f);
    EXPECT_LT(midScale, 2.0f);
    EXPECT_TRUE(animator.IsPlaying());
    Seconds(0.15);
    EXPECT_FALSE(animator.IsPlaying());
    // The arrival is reported once, and the values are compared exactly, so the tween has to end
    // on the target itself and not merely near it.
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(image.Owner().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(image.Owner().GetComponent<RectTransform>()->anchoredPosition, glm::vec2(100, -50));
    EXPECT_EQ(image.color, locked);

    // A duration of zero applies the state inside Play, so no frame runs before the checks. Only
    // the alpha of the colour changes.
    animator.Play("State - Faded");  // no canvas group: the graphics' alpha, at once
    EXPECT_EQ(image.color, (Color{0.5f, 0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(animator.CurrentState(), "State - Faded");
    EXPECT_THROW(animator.Play("State - Missing"), std::invalid_argument);
}

TEST_F(AnimatorTest, ACutInDropsTheEarlierArrival) {
    auto& object = Make("item");
    auto& animator = object.AddComponent<Animator>();
    animator.states = {AnimatorState{.name = "Big", .scale = glm::vec3(2.0f)},
                       AnimatorState{.name = "Small", .scale = glm::vec3(0.5f)}};
    bool bigReached = false;
    animator.Play("Big", [&] { bigReached = true; });
    Frames(4);
    // Cuts in while Big is still running. Its arrival callback must be dropped, because the object
    // never gets there, and the scale must turn towards 0.5 from wherever it is.
    animator.Play("Small");
    Seconds(0.3);
    EXPECT_FALSE(bigReached);
    EXPECT_EQ(object.LocalScale(), glm::vec3(0.5f));
}

}  // namespace
}  // namespace Velmora::Platform
