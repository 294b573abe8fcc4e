/*
 * Runs the interface manager inside a full core scene and checks which interface template it
 * loads, how views register with it and what a reload replaces. A test builds the scene through
 * Start, lets frames pass until the interface exists, then looks at the live installer, its test
 * views and its master canvas. Calls made on the views are written to a shared journal, which
 * shows their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreScene.h"
#include "platform/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class InterfaceManagerTest : public CoreScene {
protected:
    // Four frames pass after the build so that the interface is in place when the test body goes
    // on. Catalogs, device settings and viewEvent have to be set before this call, because the
    // scene is built from them here.
    void Start(SceneOptions options = {}) {
        Build(options);
        Steps(4);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }
    // The instance is looked up anew on each call, so after a reload these give the new interface,
    // while a reference kept from before is stale.
    TestView& View(int index) const { return *InterfaceInstance()->views.at(index); }
    Platform::Canvas& MasterCanvas() const { return *InterfaceInstance()->_masterCanvas; }
};

TEST_F(InterfaceManagerTest, LoadChoosesTheVariantForTheDevice) {
    struct Case {
        const char* os;
        const char* model;
        const char* chosen;  // template name, or the start of the error
    };
    // A row's text only has to be part of the device's: Desk is found in Desktop and wins over
    // Default, while Laptop fits no such row and falls back to Default. Windows matches no row.
    // Phone OS matches the Phone row, but Desktop is not a Pixel and that system has no Default,
    // which gives a different error.
    const Case cases[] = {
        {"Linux", "Desktop", "Interface Linux Desk"},
        {"Linux", "Laptop", "Interface Linux"},
        {"Android", "Pixel 8", "Interface Android"},
        {"Windows", "Desktop", "InterfaceInstaller. Загрузка интерфейса. Ошибка 1"},
        {"Phone OS", "Desktop", "Ошибка загрузки InterfaceInstaller."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.os) + " / " + c.model);
        // Each case gets its own world, so no interface from the case before is left; the settings
        // store is shared and must be attached again.
        world = std::make_unique<Platform::World>(backend);
        world->AttachSettings(settings.get());
        catalogs = SmallCatalogs::Make({
            SmallCatalogs::Interface(1, "Android", "Default", "Interface Android"),
            SmallCatalogs::Interface(2, "Linux", "Default", "Interface Linux"),
            SmallCatalogs::Interface(3, "Linux", "Desk", "Interface Linux Desk"),
            SmallCatalogs::Interface(4, "Phone", "Pixel", "Interface Phone"),
        });
        backend.DeviceSettings().operatingSystem = c.os;
        backend.DeviceSettings().model = c.model;
        try {
            Start({.autoRun = false});
            ASSERT_NE(InterfaceInstance(), nullptr);
            EXPECT_EQ(InterfaceInstance()->Owner().Name(), c.chosen);
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), testing::StartsWith(c.chosen));
        }
    }
}

TEST_F(InterfaceManagerTest, GivenTextsOverrideTheDevice) {
    catalogs = SmallCatalogs::Make({
        SmallCatalogs::Interface(1, "Default", "Default", "Interface"),
        SmallCatalogs::Interface(2, "Android", "Default", "Interface Android"),
    });
    Start({.autoRun = false});
    EXPECT_EQ(InterfaceInstance()->Owner().Name(), "Interface");
    // The text given here picks row 2 although the device is still Linux, and the getters go on
    // returning the device's own values.
    interfaceManager->Load("Android", "", "");
    Steps(2);
    EXPECT_EQ(InterfaceInstance()->Owner().Name(), "Interface Android");
    EXPECT_EQ(interfaceManager->GetOS(), "Linux");
    EXPECT_EQ(interfaceManager->GetModel(), "Desktop");
}

TEST_F(InterfaceManagerTest, ViewsWithoutAnEventAreRegisteredBothWaysAndInstalledOnce) {
    Start({.autoRun = false});
    EXPECT_EQ(InterfaceInstance()->ViewsUICount(), 2u);
    EXPECT_EQ(InterfaceInstance()->AlwaysInjectCount(), 2u);
    EXPECT_EQ(View(0).installs, 1);
    const int before = View(1).reInjects;
    interfaceManager->ReInjectInstaller();
    EXPECT_EQ(View(1).reInjects, before + 1);
    EXPECT_TRUE(View(0).Enabled());
}

TEST_F(InterfaceManagerTest, UpdateUISkipsInactiveViewsAndKeepsRegistrationOrder) {
    Start({.autoRun = false});
    journal.clear();
    interfaceManager->UpdateUI();
    View(0).Owner().SetActive(false);
    interfaceManager->UpdateUI();
    View(0).Owner().SetActive(true);
    MasterCanvas().Owner().SetActive(false);
    interfaceManager->UpdateUI();
    // The first update reaches A and B, the second only B because A is inactive, and the third
    // neither because the master canvas is switched off.
    EXPECT_THAT(journal, ElementsAre("update View A", "update View B", "update View B"));
}

TEST_F(InterfaceManagerTest, AViewWithAnEventWaitsForItAndIsInjectedOnEveryArrival) {
    viewEvent = "Shop - Show";
    Start({.autoRun = false});
    TestView& view = View(0);
    EXPECT_FALSE(view.Enabled());
    EXPECT_EQ(InterfaceInstance()->AlwaysInjectCount(), 0u);
    EXPECT_EQ(view.reInjects, 0) << "not re-injected with the installer";

    Platform::UiSystem& ui = Platform::UiSystem::Of(*world);
    ui.Send("Shop - Hide");
    EXPECT_FALSE(view.Enabled());
    ui.Send("Shop - Show");
    EXPECT_TRUE(view.Enabled());
    ui.Send("Shop - Show");
    // Two of the three sends name the awaited event, so the view is injected twice, while
    // installing stays a one-time step.
    EXPECT_EQ(view.injections, 2);
    EXPECT_EQ(view.reInjects, 2);
    EXPECT_EQ(view.installs, 1);
}

TEST_F(InterfaceManagerTest, ReloadReplacesTheInterface) {
    Start({.autoRun = false});
    Record();
    // These references turn false once their object is destroyed, which lets the test tell the two
    // moments of removal apart.
    const Platform::Ref<TestInterfaceInstaller> first = InterfaceInstance();
    const Platform::Ref<Platform::Canvas> firstCanvas = &MasterCanvas();

    interfaceManager->ReloadInterface();
    EXPECT_FALSE(firstCanvas) << "the canvas goes at once";
    EXPECT_TRUE(first) << "the root at the end of the frame";
    Steps(2);
    EXPECT_FALSE(first);
    ASSERT_NE(InterfaceInstance(), nullptr);
    EXPECT_THAT(journal, testing::Contains("interface loaded"));
}

TEST_F(InterfaceManagerTest, TheControllerDrawsTheCanvasThroughTheLocationCameraOnceThereIsOne) {
    Start({.autoRun = false});
    EXPECT_EQ(MasterCanvas().renderMode, Platform::RenderMode::ScreenSpaceOverlay);
    EXPECT_FALSE(MasterCanvas().worldCamera);

    mainManager->Run();
    Steps(2);
    EXPECT_EQ(MasterCanvas().renderMode, Platform::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(MasterCanvas().worldCamera.Get(), LocationInstance()->_camera.Get());
    EXPECT_FLOAT_EQ(MasterCanvas().planeDistance, 5.0f);
}

}  // namespace
}  // namespace Velmora::Testing
