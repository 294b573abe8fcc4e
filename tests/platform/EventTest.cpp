/*
 * Checks who an Event calls, and when. A subscriber is identified by its key object and, for a
 * component, also by its method, and an Invoke works through the list as it stood when the call
 * began. The listeners append to a vector, so one comparison shows both who ran and in what order.
 */
#include <vector>

#include "platform/Event.h"
#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

struct Listener : Component {
    std::vector<int> got;
    void OnValue(int v) { got.push_back(v); }
    void Other(int v) { got.push_back(-v); }
};

using EventTest = Testing::TestWorld;

TEST_F(EventTest, RemoveThenAddAnyNumberOfTimesLeavesOneSubscription) {
    Event<int> event;
    auto& listener = Make("l").AddComponent<Listener>();
    for (int i = 0; i < 3; ++i) {
        // In the first round there is nothing to remove yet, and that must be harmless; later
        // rounds remove the entry of the round before.
        event.Unsubscribe(&listener, &Listener::OnValue);
        event.Subscribe(&listener, &Listener::OnValue);
    }
    event.Subscribe(&listener, &Listener::Other);  // another method is another subscriber
    event.Invoke(4);
    EXPECT_EQ(listener.got, (std::vector<int>{4, -4}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, InvokeRunsASnapshotInSubscriptionOrder) {
    Event<> event;
    std::vector<int> order;
    int keyA = 0;
    int keyB = 0;
    event.Subscribe(&keyA, [&] {
        order.push_back(1);
        event.Unsubscribe(&keyB);                           // removed during invoke: still runs now
        event.Subscribe(&order, [&] { order.push_back(3); });  // added during invoke: next time
    });
    event.Subscribe(&keyB, [&] { order.push_back(2); });
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    order.clear();
    event.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(EventTest, NeverCallsADestroyedComponent) {
    Event<int> event;
    auto& listener = Make("l").AddComponent<Listener>();
    event.Subscribe(&listener, &Listener::OnValue);
    // No Unsubscribe comes first: the event itself has to notice that its listener is gone.
    world->DestroyImmediate(listener.Owner());
    event.Invoke(1);  // ASan would catch a call into freed memory
    EXPECT_FALSE(event.HasSubscribers());
}

}  // namespace
}  // namespace Velmora::Platform
