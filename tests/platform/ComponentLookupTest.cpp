/*
 * Checks that components can be looked up by interface and by base class, on one object, up its
 * parents and across the world. Small component classes reach the interface by different routes,
 * and their scores tell the tests which component was found. The world-wide tests then switch off,
 * destroy and add objects between lookups, so an answer kept from an earlier lookup would show up
 * as wrong. The last test applies the same idea to the root of nested canvases.
 */
#include <vector>

#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

// An interface that lies beside Component in the class graph, so finding it needs a pointer shift.
class IScored {
public:
    virtual ~IScored() = default;
    virtual int Score() const = 0;
};

class Plain : public Component {};

class Scored : public Component, public IScored {
public:
    int value = 0;
    int Score() const override { return value; }
};

// Gets the interface through Scored, so lookups for Scored and for IScored must both find it.
class ScoredTwice : public Scored {};

class OtherScored : public Plain, public IScored {
public:
    // A fixed score that sets it apart from the positive values given to Scored objects.
    int Score() const override { return -1; }
};

// Classes first met in the test below.
class Emptied : public Plain, public IScored {
public:
    int Score() const override { return 5; }
};

// Must stay out of the other tests, or the lookup could have met the class before the test that
// depends on it being new.
class Later : public Component, public IScored {
public:
    int Score() const override { return 6; }
};

std::vector<int> Scores(const std::vector<IScored*>& found) {
    std::vector<int> scores;
    for (const IScored* scored : found) {
        // Called through the interface pointer, so a pointer shifted wrongly would not give the
        // expected score.
        scores.push_back(scored->Score());
    }
    return scores;
}

class ComponentLookupTest : public Testing::TestWorld {};

TEST_F(ComponentLookupTest, InterfacesAndBaseClassesAreFoundOnAnObjectAndUpItsParents) {
    auto& parent = Make("parent");
    auto& child = Make("child", &parent);
    child.AddComponent<Plain>();
    auto& scored = parent.AddComponent<ScoredTwice>();
    scored.value = 7;

    // The child itself has just a Plain, which has no score; the search up the parents is what
    // reaches the 7.
    EXPECT_EQ(child.GetComponent<IScored>(), nullptr);
    ASSERT_NE(child.GetComponentInParent<IScored>(), nullptr);
    EXPECT_EQ(child.GetComponentInParent<IScored>()->Score(), 7);
    EXPECT_EQ(parent.GetComponent<Scored>(), &scored);
    // The cast applies the shift to the interface part, giving the address that the lookup has to
    // return.
    EXPECT_EQ(parent.GetComponent<IScored>(), static_cast<IScored*>(&scored));
    EXPECT_EQ(parent.GetComponent<Plain>(), nullptr);
    EXPECT_EQ(child.GetComponent<Component>(), child.Components().front().get());
}

TEST_F(ComponentLookupTest, FindComponentsListsEveryMatchingClassInCreationOrderAndSkipsTheInactiveAndDead) {
    auto& a = Make("a");
    auto& b = Make("b");
    auto& c = Make("c");
    auto& d = Make("d");
    a.AddComponent<Scored>().value = 1;
    b.AddComponent<OtherScored>();
    c.AddComponent<ScoredTwice>().value = 3;
    d.AddComponent<Scored>().value = 4;
    // Classes are mixed in creation order; a list grouped by class would put 4 before -1 or 3.
    EXPECT_EQ(Scores(world->FindComponents<IScored>()), (std::vector<int>{1, -1, 3, 4}));
    EXPECT_EQ(world->FindComponent<IScored>()->Score(), 1);

    a.SetActive(false);
    world->DestroyImmediate(c);
    EXPECT_EQ(Scores(world->FindComponents<IScored>()), (std::vector<int>{-1, 4}));
    EXPECT_EQ(world->FindComponent<IScored>()->Score(), -1);
    // Of the Scored objects a is inactive and c is destroyed, which leaves d; OtherScored is no
    // Scored.
    EXPECT_EQ(world->FindComponents<Scored>().size(), 1u);
    EXPECT_EQ(world->FindComponent<ScoredTwice>(), nullptr);
}

// What classes are a T is learnt as they come: a class whose components were all gone when a
// lookup first asked, and a class first used after it, are found once they have components.
TEST_F(ComponentLookupTest, ClassesEmptiedOrAddedBetweenLookupsAreFoundOnceTheyHaveComponents) {
    auto& gone = Make("gone");
    gone.AddComponent<Emptied>();
    world->DestroyImmediate(gone);
    Frames(1);
    EXPECT_EQ(world->FindComponent<IScored>(), nullptr);
    EXPECT_TRUE(world->FindComponents<IScored>().empty());

    Make("emptied").AddComponent<Emptied>();
    ASSERT_NE(world->FindComponent<IScored>(), nullptr);
    EXPECT_EQ(world->FindComponent<IScored>()->Score(), 5);
    Make("later").AddComponent<Later>();
    EXPECT_EQ(Scores(world->FindComponents<IScored>()), (std::vector<int>{5, 6}));
    EXPECT_EQ(world->FindComponent<Later>()->Score(), 6);
}

TEST_F(ComponentLookupTest, ARootCanvasIsFoundAgainAfterItsTreeChanges) {
    auto& outer = Make("outer");
    auto& inner = Make("inner");
    auto& outerCanvas = outer.AddComponent<Canvas>();
    auto& innerCanvas = inner.AddComponent<Canvas>();
    // Asked before the tree changes, so that an answer kept from here would be caught below.
    EXPECT_TRUE(innerCanvas.IsRoot());

    inner.SetParent(&outer);
    EXPECT_FALSE(innerCanvas.IsRoot());
    EXPECT_EQ(&innerCanvas.Root(), &outerCanvas);

    // Destroys the canvas alone: the outer object is still the parent, but no canvas is left above
    // the inner one.
    world->DestroyImmediate(outerCanvas);
    EXPECT_TRUE(innerCanvas.IsRoot());
}

}  // namespace
}  // namespace Velmora::Platform
