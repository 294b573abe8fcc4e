/*
 * Builds the game's two opening scenes in code, object by object. Register only stores a builder
 * function for each scene name; the objects come into being when a scene is loaded. The loading
 * scene names the start scene as its loader's target and hands that loader the screen to hide and
 * the bar to fill. The start scene creates the managers first, then passes them to the installers,
 * and finally gives the installers to the scene context. The advertisement controller is the
 * exception to that tree, as it stands at the root.
 */
#include "app/StartScene.h"

#include <memory>

#include <spdlog/spdlog.h>

#include "catalogs/AdsContent.h"
#include "catalogs/Catalogs.h"
#include "core/AnalyticsManager.h"
#include "core/DataInstaller.h"
#include "core/DontDestroy.h"
#include "core/ExcellentAsyncLoadScene.h"
#include "core/InterfaceManager.h"
#include "core/LocationManager.h"
#include "core/MainInstaller.h"
#include "core/MainManager.h"
#include "core/PluginsInstaller.h"
#include "core/PluginsManager.h"
#include "core/SceneContext.h"
#include "core/SharedLevelManager.h"
#include "core/SoundManager.h"
#include "core/StoredValuesOfCore.h"
#include "core/UpdateManager.h"
#include "core/VibrationManager.h"
#include "economy/OfflineController.h"
#include "economy/OfflineRoutinesStarter.h"
#include "platform/HouseAdNetwork.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/null/ScriptedAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/AdsController.h"

namespace Velmora::App {

namespace {

using Platform::SceneObject;

// An object below `parent` carrying one component of type T.
template <class T>
T& MakeWith(SceneObject& parent, const char* name) {
    // Returns the component, not the object; callers that need the object itself, to add more to
    // it or to hand it to an installer, reach it through Owner().
    return parent.GetWorld().CreateObject(name, &parent).AddComponent<T>();
}

// Puts the canvas, its scaler and its rectangle on the same object and returns the canvas, so the
// caller can still set its sort order.
Platform::Canvas& MakeScreenCanvas(SceneObject& object) {
    auto& canvas = object.AddComponent<Platform::Canvas>();
    object.AddComponent<Platform::CanvasScaler>();
    object.AddComponent<Platform::RectTransform>();
    return canvas;
}

}  // namespace

void StartScene::Register(Platform::World& world, const Catalogs& catalogs, const AdsContent& ads,
                          bool houseAds) {
    Platform::Scenes& scenes = world.GetScenes();
    scenes.Register(LoadingSceneName, [](Platform::World& built) { BuildLoadingScene(built); });
    // The catalogs, the advertisement content and the flag are captured by value, because the
    // builder runs when the scene is loaded, which can be after Register has returned and its
    // reference parameters have gone out of scope.
    scenes.Register(StartSceneName, [catalogs, ads, houseAds](Platform::World& built) {
        BuildStartScene(built, catalogs, ads, houseAds);
    });
}

void StartScene::BuildLoadingScene(Platform::World& world) {
    SceneObject& root = world.CreateObject("Loading");
    // The loader sits on this root and has to outlive the scene change it starts, since it still
    // has the progress bar to update and the screen to hide.
    root.AddComponent<Core::DontDestroy>();
    auto& loader = root.AddComponent<Core::ExcellentAsyncLoadScene>();
    loader._nameScene = StartSceneName;

    SceneObject& screen = world.CreateObject("Loading Screen", &root);
    // The high order puts this canvas above those with a lower one, so the start scene can appear
    // underneath while it is still being built.
    MakeScreenCanvas(screen).sortOrder = 100;
    auto& background = MakeWith<Platform::Image>(screen, "Background");
    background.color = Platform::Color::Rgb(0x2E5E8C);
    background.Owner().AddComponent<Platform::RectTransform>().Stretch();

    SceneObject& title = world.CreateObject("Title", &screen);
    title.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.55f}, {960.0f, 160.0f});
    auto& titleText = title.AddComponent<Platform::Text>();
    titleText.text = "Tollbrook Post";
    titleText.face = Platform::FontFace::Title;
    titleText.fontSize = 120.0f;
    titleText.color = Platform::Color::Rgb(0xFFFFFF);

    // The track and the bar are siblings with the same anchor and size, so the bar lies exactly
    // over the track and the unfilled part shows the track's darker colour. The radius of 24 is
    // half the height of 48, which makes the ends full half circles.
    SceneObject& track = world.CreateObject("Progress Track", &screen);
    track.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.2f}, {720.0f, 48.0f});
    auto& trackImage = track.AddComponent<Platform::Image>();
    trackImage.color = Platform::Color::Rgb(0x1D3F60);
    trackImage.cornerRadius = 24.0f;

    SceneObject& bar = world.CreateObject("Progress Bar", &screen);
    bar.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.2f}, {720.0f, 48.0f});
    auto& fill = bar.AddComponent<Platform::Image>();
    fill.color = Platform::Color::Rgb(0xF2C94C);
    fill.fillMethod = Platform::FillMethod::Horizontal;
    // Starts empty. The loader gets this image below; a fill of 0.5 would show 360 of the 720
    // units of width.
    fill.fillAmount = 0.0f;
    fill.cornerRadius = 24.0f;

    // The loader keeps plain pointers to these two, so both must stay alive as long as it uses
    // them; they hang below the same surviving root.
    loader._objectsForHide = {&screen};
    loader._progressImage = &fill;
}

// A root object of its own, since it survives scene loads; the network sits beside the controller.
SceneObject& StartScene::BuildAdsController(Platform::World& world, const AdsContent& ads, bool houseAds) {
    SceneObject& object = world.CreateObject("Ads Controller");
    // The two networks are different types, and a conditional expression needs one common type to
    // yield a reference. The cast turns the first branch into the shared base, and the second then
    // converts to it.
    Platform::SimulatedAdNetwork& network =
        houseAds ? static_cast<Platform::SimulatedAdNetwork&>(object.AddComponent<Platform::HouseAdNetwork>())
                 : object.AddComponent<Platform::ScriptedAdNetwork>();
    // Both kinds of network take the same settings, so switching between them changes no other
    // configuration.
    network.settings = ads.network;
    auto& controller = object.AddComponent<Engine::AdsController>();
    controller.BannerAdUnitId = ads.bannerAdUnitId;
    controller.MediationSdkKey = ads.sdkKey;
    controller.RewardAdUnitId = ads.rewardedAdUnitId;
    controller.IsDebug = ads.isDebug;
    controller._url = ads.revenueUrl;
    return object;
}

// Wires everything through plain fields, so the order matters: a manager must exist before an
// installer can point to it, and the installers must be filled in before the context receives
// them.
void StartScene::BuildStartScene(Platform::World& world, const Catalogs& catalogs, const AdsContent& ads,
                                 bool houseAds) {
    SceneObject& root = world.CreateObject("Scene Context");
    auto& context = root.AddComponent<Core::SceneContext>();

    auto& mainManager = MakeWith<Core::MainManager>(root, "Main Manager");
    mainManager._autoRun = true;
    auto& updateManager = MakeWith<Core::UpdateManager>(root, "Update Manager");
    auto& locationManager = MakeWith<Core::LocationManager>(root, "Location Manager");
    auto& levelManager = MakeWith<Core::SharedLevelManager>(root, "Level Manager");
    auto& interfaceManager = MakeWith<Core::InterfaceManager>(root, "Interface Manager");
    auto& pluginsManager = MakeWith<Core::PluginsManager>(root, "Plugins Manager");
    auto& storedValues = MakeWith<Core::StoredValuesOfCore>(root, "Stored Values");
    // A world may run without a settings store; the stored values component is then created all
    // the same but gets no store here.
    if (world.Settings() != nullptr) {
        storedValues.SetStore(*world.Settings());
    }
    auto& offlineController = MakeWith<Engine::OfflineController>(root, "Offline Controller");
    MakeWith<Engine::OfflineRoutinesStarter>(root, "Offline Routines Starter");
    auto& vibrationManager = MakeWith<VibrationManager>(root, "Vibration Manager");
    auto& analyticsManager = MakeWith<Core::AnalyticsManager>(root, "Analytics Manager");
    auto& soundManager = MakeWith<Core::SoundManager>(root, "Sound Manager");

    SceneObject& installers = world.CreateObject("Installers", &root);
    auto& mainInstaller = installers.AddComponent<Core::MainInstaller>();
    // The fields ending in Object take the object that carries a manager, hence Owner(), while the
    // stored values and the offline controller are passed as the components themselves.
    mainInstaller._iUpdateManagerObject = &updateManager.Owner();
    mainInstaller._iMainManagerObject = &mainManager.Owner();
    mainInstaller._iLocationManagerObject = &locationManager.Owner();
    mainInstaller._iLevelManagerObject = &levelManager.Owner();
    mainInstaller._iInterfaceManagerObject = &interfaceManager.Owner();
    mainInstaller._iPluginsManagerObject = &pluginsManager.Owner();
    mainInstaller._storedValuesOfCore = &storedValues;
    mainInstaller._offlineController = &offlineController;
    // Despite the field's name this is a live object, created in the world by this very call and
    // not below the scene context.
    mainInstaller._adsControllerTemplate = &BuildAdsController(world, ads, houseAds);
    auto& pluginsInstaller = installers.AddComponent<Core::PluginsInstaller>();
    pluginsInstaller._iAnalyticsManagerObject = &analyticsManager.Owner();
    pluginsInstaller._iVibrationManagerObject = &vibrationManager.Owner();
    pluginsInstaller._iSoundManagerObject = &soundManager.Owner();

    // The data installer is no component and belongs to no scene object, so it is held by a shared
    // pointer that the context's list keeps alive after this function returns.
    auto dataInstaller = std::make_shared<Core::DataInstaller>();
    dataInstaller->_locationTypesManager = catalogs.locationTypes;
    dataInstaller->_interfaceTypesManager = catalogs.interfaceTypes;
    dataInstaller->_levelTypesManager = catalogs.levelTypes;

    // The context keeps the two kinds apart: installers that are components on a scene object, and
    // installers that are plain shared objects.
    context._monoInstallers = {&mainInstaller, &pluginsInstaller};
    context._assetInstallers = {dataInstaller};
    spdlog::info("start scene built");
}

}  // namespace Velmora::App
