/*
 * Builds complete location instances in small and installs them into one shared container, to
 * check what the installer binds and injects. MakeInstance creates the objects, points the
 * installer's fields at them and runs the installation. The tests then ask the container which
 * instance a binding belongs to, or count the subscribers left on events after repeated injection.
 */
#include <gtest/gtest.h>

#include "LocationWorld.h"
#include "conveyor/ConveyerCycleSwipeController.h"
#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/ILevelController.h"
#include "economy/LevelControllerTollbrook.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "input/LocationScrollController.h"
#include "offices/LocationInstallerTollbrook.h"
#include "platform/Camera.h"

namespace Velmora::Engine {
namespace {

class LocationInstallerTollbrookTest : public Testing::LocationWorld {
protected:
    // A location instance: the installer on its root, the managers on the objects it names.
    LocationInstallerTollbrook& MakeInstance(const char* name) {
        // Everything up to EndConstruction is built and linked as one step, and the installation
        // follows it, so the installer finds all its fields already set.
        world->BeginConstruction();
        Platform::SceneObject& root = Make(name);
        auto& installer = root.AddComponent<LocationInstallerTollbrook>();
        installer._camera = &Make("Camera", &root).AddComponent<Platform::Camera>();
        Platform::SceneObject& managers = Make("Managers", &root);
        managers.AddComponent<BalanceManager>();
        managers.AddComponent<UpgradeLevels>();
        managers.AddComponent<BusinessOwner>();
        managers.AddComponent<Upgrades>();
        managers.AddComponent<LevelControllerTollbrook>();
        Platform::SceneObject& officesObject = Make("Offices", &root);
        officesObject.AddComponent<OfficesManager>();
        Platform::SceneObject& conveyorObject = Make("Conveyor", &root);
        auto& manager = conveyorObject.AddComponent<ConveyorManager>();
        const char* loops[] = {"Small", "Medium", "Large"};
        Platform::Ref<ConveyorCycleManager>* fields[] = {&manager._smallConveyor, &manager._mediumConveyor,
                                                         &manager._largeConveyor};
        // Loop and holder sit on the same object, and the holder must know its loop before the
        // manager's field is pointed at it. The two arrays run in parallel: index 0 is the small
        // loop, 2 the large one.
        for (int i = 0; i < 3; ++i) {
            Platform::SceneObject& loop = Make(loops[i], &conveyorObject);
            auto& holder = loop.AddComponent<ConveyorCycleManager>();
            holder._conveyer = loop.AddComponent<CycleConveyor>();
            *fields[i] = holder;
        }
        Platform::SceneObject& creator = Make("Creator", &root);
        creator.AddComponent<PostSubjectsCreator>();
        Platform::SceneObject& golden = Make("Golden", &root);
        golden.AddComponent<GoldenPackageClicker>();
        Platform::SceneObject& scroll = Make("Scroll", &root);
        scroll.AddComponent<LocationScrollController>();
        Platform::SceneObject& swipe = Make("Swipe", &root);
        swipe.AddComponent<ConveyerCycleSwipeController>()._conveyorManager = manager;
        // Five of the fields name the same object because it carries all five components. The
        // others each name an object of their own, so a field set to the wrong object would leave
        // its component unfound.
        installer._balanceManagerObject = managers;
        installer._upgradeLevelsObject = managers;
        installer._upgradesObject = managers;
        installer._businessOwnerObject = managers;
        installer._iLevelControllerObject = managers;
        installer._officesManagerObject = officesObject;
        installer._conveyorManagerObject = conveyorObject;
        installer._postSubjectsCreatorObject = creator;
        installer._goldenPackageClickerObject = golden;
        installer._locationScrollControllerObject = scroll;
        installer._conveyerCycleSwipeControllerObject = swipe;
        world->EndConstruction();
        Core::LocationInstaller::InstallFromInstance(root, container);
        return installer;
    }

    template <class T>
    Platform::SceneObject* BoundOwner() {
        // T may be an interface that does not derive from Component, such as
        // IOfficeCreatedNotifier, so the cast has to be dynamic to cross over to the component
        // side. As a reference cast it throws std::bad_cast when the bound object is no component,
        // which fails the test.
        return &dynamic_cast<Platform::Component&>(*container.Resolve<T>()).Owner();
    }
};

TEST_F(LocationInstallerTollbrookTest, ALaterLocationReplacesEveryBinding) {
    // Both instances install into the same container and the first one stays alive, so a binding
    // that was not replaced would still resolve, but to an object under the first root.
    MakeInstance("Location 1");
    LocationInstallerTollbrook& second = MakeInstance("Location 2");
    Platform::SceneObject& root = second.Owner();
    // Comparing the direct parent is enough because MakeInstance puts each object that carries a
    // bound component immediately under the root. A component moved deeper would fail here even if
    // its binding were right.
    auto inSecond = [&](Platform::SceneObject* object) { return object->Parent() == &root; };
    EXPECT_TRUE(inSecond(BoundOwner<BalanceManager>()));
    EXPECT_TRUE(inSecond(BoundOwner<UpgradeLevels>()));
    EXPECT_TRUE(inSecond(BoundOwner<Upgrades>()));
    EXPECT_TRUE(inSecond(BoundOwner<OfficesManager>()));
    EXPECT_TRUE(inSecond(BoundOwner<IOfficeCreatedNotifier>()));
    EXPECT_TRUE(inSecond(BoundOwner<ConveyorManager>()));
    EXPECT_TRUE(inSecond(BoundOwner<PostSubjectsCreator>()));
    EXPECT_TRUE(inSecond(BoundOwner<BusinessOwner>()));
    EXPECT_TRUE(inSecond(BoundOwner<GoldenPackageClicker>()));
    EXPECT_TRUE(inSecond(BoundOwner<LocationScrollController>()));
    EXPECT_TRUE(inSecond(BoundOwner<ConveyerCycleSwipeController>()));
    EXPECT_TRUE(inSecond(BoundOwner<Core::ILevelController>()));
    EXPECT_EQ(&container.Resolve<Platform::Camera>()->Owner(), root.FindChild("Camera"));
}

TEST_F(LocationInstallerTollbrookTest, ReInjectionLeavesOneSubscriptionEach) {
    LocationInstallerTollbrook& installer = MakeInstance("Location 1");
    // With the injection done by MakeInstance this makes three passes over the same objects. A
    // manager that subscribed without first dropping its earlier subscription would show a count
    // of 3 below.
    installer.ReInject();
    installer.ReInject();
    EXPECT_EQ(levels->OnLevelPassed.Count(), 1u);  // the offices manager
    EXPECT_EQ(levels->OnLevelUp.Count(), 1u);      // the level controller
    EXPECT_EQ(container.Resolve<BusinessOwner>()->OnAddedCoins.Count(), 1u);
    EXPECT_EQ(offline->OnElapsedTime.Count(), 1u);
    EXPECT_EQ(container.Resolve<OfficesManager>()->OnCreatedOffice.Count(), 1u);
}

}  // namespace
}  // namespace Velmora::Engine
