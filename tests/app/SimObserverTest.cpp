// The simulator's observer reports a parcel that stands still on a belt meant to run, and only such.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/SimObserver.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/PostSubject.h"
#include "support/TestWorld.h"

namespace Velmora {
namespace {

using Platform::SceneObject;

class SimObserverTest : public Testing::TestWorld {
protected:
    // A loop that counts as running (its conveyor is there; disabled, so nothing moves it).
    SceneObject& Loop(const char* name) {
        SceneObject& loop = Make(name);
        loop.AddComponent<Engine::CycleConveyor>().SetEnabled(false);
        return loop;
    }
    SceneObject& Parcel(SceneObject& loop) {
        SceneObject& parcel = Make("parcel", &loop);
        parcel.AddComponent<Engine::PostSubject>().SetEnabled(false);
        return parcel;
    }
    bool Reported(const App::SimObserver& observer, const std::string& belt) const {
        for (const std::string& violation : observer.Violations()) {
            if (violation.ends_with(" on " + belt)) {
                return true;
            }
        }
        return false;
    }
};

// Each parcel is judged on its own: one that keeps still, one that moves, one that stands still
// for a while twice, one made later, and one taken away, each on its own loop.
TEST_F(SimObserverTest, OnlyParcelsThatStandStillForHalfAMinuteAreReported) {
    auto& observer = Make("observer").AddComponent<App::SimObserver>();
    SceneObject& still = Parcel(Loop("still"));
    SceneObject& moving = Parcel(Loop("moving"));
    SceneObject& pausing = Parcel(Loop("pausing"));
    SceneObject& doomed = Parcel(Loop("doomed"));
    SceneObject& lateLoop = Loop("late");
    (void)still;
    float x = 0.0f;
    for (int second = 0; second < 65; ++second) {
        moving.SetPosition({x += 0.5f, 0.0f, 0.0f});
        if (second == 20 || second == 40) {
            pausing.SetPosition({static_cast<float>(second), 0.0f, 0.0f});
        }
        if (second == 10) {
            world->Destroy(doomed);
            Parcel(lateLoop);
        }
        Seconds(1.0);
    }
    EXPECT_TRUE(Reported(observer, "still"));
    EXPECT_TRUE(Reported(observer, "late"));
    EXPECT_FALSE(Reported(observer, "moving"));
    EXPECT_FALSE(Reported(observer, "pausing"));
    EXPECT_FALSE(Reported(observer, "doomed"));
}

}  // namespace
}  // namespace Velmora
