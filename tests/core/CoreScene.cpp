/*
 * Builds the game's start scene in code for the core tests and lets them watch it run. Build
 * registers templates for the catalogs, creates the managers, hands them to the installers and
 * closes the construction; Step then runs the world frame by frame, and loaded templates add the
 * test installers and views. Those test classes call their base class where it does the real work
 * and count or log what happened. Catalogs must be changed before Build, and Record needs the
 * managers that Build creates.
 */
#include "core/CoreScene.h"

#include "core/ContainerBindingExt.h"
#include "core/DataInstaller.h"
#include "core/LevelManagerByType.h"
#include "core/SharedLevelManager.h"
#include "economy/OfflineController.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/null/ScriptedAdNetwork.h"
#include "platform/ui/Canvas.h"
#include "ui/AdsController.h"

namespace Velmora::Testing {

// The three locations are fixed and have no offices, while interfaces follow the order of the
// entries and levels run from 1 to levelCount. Each manager is given the list together with its
// size.
SmallCatalogs SmallCatalogs::Make(const std::vector<InterfaceTypeData>& interfaceEntries, int levelCount) {
    SmallCatalogs made;
    std::vector<std::shared_ptr<LocationType>> locations;
    for (int id = 1; id <= 3; ++id) {
        LocationTypeData data;
        data.id = id;
        data.name = "Location " + std::to_string(id);
        // This must equal the name under which RegisterTemplates registers the location, for
        // example "Location 2" for id 2.
        data.templateName = data.name;
        locations.push_back(std::make_shared<LocationType>(data, std::vector<std::shared_ptr<OfficeType>>{}));
    }
    std::vector<std::shared_ptr<InterfaceType>> interfaces;
    for (const InterfaceTypeData& data : interfaceEntries) {
        interfaces.push_back(std::make_shared<InterfaceType>(data));
    }
    std::vector<std::shared_ptr<LevelType>> levels;
    for (int id = 1; id <= levelCount; ++id) {
        LevelTypeData data;
        data.id = id;
        data.name = "Level " + std::to_string(id);
        levels.push_back(std::make_shared<LevelType>(data));
    }
    made.locations = std::make_shared<LocationTypesManager>(locations, 3);
    made.interfaces =
        std::make_shared<InterfaceTypesManager>(interfaces, static_cast<int>(interfaces.size()));
    made.levels = std::make_shared<LevelTypesManager>(levels, levelCount);
    return made;
}

InterfaceTypeData SmallCatalogs::Interface(int id, std::string os, std::string model,
                                           std::string templateName) {
    InterfaceTypeData data;
    data.id = id;
    // The name is copied before the next line moves templateName away; swapping the two would
    // leave it unspecified.
    data.name = templateName;
    data.templateName = std::move(templateName);
    data.os = std::move(os);
    data.model = std::move(model);
    data.style = "Default";
    return data;
}

void TestLocationInstaller::InstallBindings() {
    LocationInstaller::InstallBindings();
    // The controller belongs to the location's template, so each location brings another one. A
    // cached binding can be made again, where a single one would throw.
    Core::ContainerBindingExt::BindAsCachedFromInstance<Core::ILevelController>(GetContainer(),
                                                                                _levelController.Get());
}

void TestLocationInstaller::ReInject() {
    LocationInstaller::ReInject();
    // Counted after the base call, so a re-injection that throws is not counted.
    ++reInjects;
}

void TestView::Inject(Platform::Container& container) {
    (void)container;
    ++injections;
}

void TestView::InstallBindings(Platform::Container& container) {
    (void)container;
    ++installs;
}

void TestView::ReInjectInstaller(Platform::Container& container) {
    (void)container;
    ++reInjects;
}

void TestView::UpdateUI() {
    ++updates;
    // The journal is optional: a view without one still counts its updates.
    if (journal != nullptr) {
        journal->push_back("update " + Owner().Name());
    }
}

void TestInterfaceInstaller::InstallBindings() {
    InterfaceInstaller::InstallBindings();
    // Views are registered in list order, after the base installer has done its own bindings.
    for (const Platform::Ref<TestView>& view : views) {
        InitView(view.Get(), eventName);
    }
}

void TestInterfaceInstaller::ReInject() {
    InterfaceInstaller::ReInject();
    ++reInjects;
}

void CountingAnalytics::Init() {
    AnalyticsManager::Init();
    // Tests compare this count before and after a location load to see that analytics was injected
    // once more.
    ++inits;
}

CoreScene::CoreScene() {
    // The world gets a plain pointer while the fixture keeps ownership, so the store has to
    // outlive the world; the destructor resets the world first for that reason.
    world->AttachSettings(settings.get());
    // One Default entry is enough for the interface selection to succeed; a test that wants it to
    // fail replaces the catalogs.
    catalogs = SmallCatalogs::Make({SmallCatalogs::Interface(1, "Default", "Default", "Interface")});
}

void CoreScene::RegisterTemplates() {
    Platform::Resources& resources = world->GetResources();
    // The ids match the three locations that SmallCatalogs::Make creates.
    for (int id = 1; id <= 3; ++id) {
        resources.RegisterTemplate("Location " + std::to_string(id), [](Platform::SceneObject& root) {
            auto& installer = root.AddComponent<TestLocationInstaller>();
            Platform::SceneObject& camera = root.GetWorld().CreateObject("Camera", &root);
            installer._camera = &camera.AddComponent<Platform::Camera>();
            installer._levelController = &root.AddComponent<Core::LevelController>();
        });
    }
    for (int index = 0; index < catalogs.interfaces->Count(); ++index) {
        // The builder captures the fixture because it reads viewEvent and gives the views the
        // address of the journal, so the fixture must outlive the views.
        resources.RegisterTemplate(
            catalogs.interfaces->GetByIndex(index)->TemplateName(), [this](Platform::SceneObject& root) {
                auto& installer = root.AddComponent<TestInterfaceInstaller>();
                installer.eventName = viewEvent;
                Platform::SceneObject& canvas = root.GetWorld().CreateObject("Master Canvas", &root);
                installer._masterCanvas = &canvas.AddComponent<Platform::Canvas>();
                Platform::SceneObject& controller = root.GetWorld().CreateObject("Controller", &root);
                controller.AddComponent<Core::InterfaceController>();
                // The installer takes the scene object and not the component, as the main
                // installer does with its managers.
                installer._iInterfaceControllerObject = &controller;
                // These names end up in the journal, as in "update View A", and A comes before B
                // because it is added first.
                for (const char* name : {"View A", "View B"}) {
                    auto& view = root.GetWorld().CreateObject(name, &canvas).AddComponent<TestView>();
                    view.journal = &journal;
                    installer.views.emplace_back(&view);
                }
            });
    }
}

// Everything between BeginConstruction and EndConstruction is wired by hand: managers first, then
// the installers that point to them, then the context's installer lists. The member pointers set
// here stay null until it has run, so Step, Record and the instance getters need it first.
void CoreScene::Build(SceneOptions options) {
    RegisterTemplates();
    world->BeginConstruction();
    Platform::SceneObject& root = Make("Scene Context");
    context = &root.AddComponent<Core::SceneContext>();
    // T appears only in the return type and cannot be deduced, so callers name it through
    // add.operator()<T>.
    auto add = [&root, this]<class T>(const char* name) -> T& { return Make(name, &root).AddComponent<T>(); };

    mainManager = &add.operator()<Core::MainManager>("Main Manager");
    mainManager->_autoRun = options.autoRun;
    auto& updateManager = add.operator()<Core::UpdateManager>("Update Manager");
    locationManager = &add.operator()<Core::LocationManager>("Location Manager");
    // All three kinds are held through the base pointer, so tests use them alike. The choice shows
    // in the journal: with Base the views get a refresh one frame later, with Shared they do not.
    switch (options.levels) {
        case SceneOptions::Levels::Base:
            levelManager = &add.operator()<Core::LevelManager>("Level Manager");
            break;
        case SceneOptions::Levels::Shared:
            levelManager = &add.operator()<Core::SharedLevelManager>("Level Manager");
            break;
        case SceneOptions::Levels::ByType:
            levelManager = &add.operator()<Core::LevelManagerByType>("Level Manager");
            break;
    }
    interfaceManager = &add.operator()<Core::InterfaceManager>("Interface Manager");
    pluginsManager = &add.operator()<Core::PluginsManager>("Plugins Manager");
    storedValues = &add.operator()<Core::StoredValuesOfCore>("Stored Values");
    // The same store is attached to the world, so a value saved through either is seen by both.
    storedValues->SetStore(*settings);
    auto& offline = add.operator()<Engine::OfflineController>("Offline Controller");
    vibrationManager = &add.operator()<VibrationManager>("Vibration Manager");
    analyticsManager = &add.operator()<CountingAnalytics>("Analytics Manager");

    Platform::SceneObject& installers = Make("Installers", &root);
    auto& mainInstaller = installers.AddComponent<Core::MainInstaller>();
    // Without the option the update manager still exists in the scene, but the installer is not
    // told about it.
    if (options.updateManager) {
        mainInstaller._iUpdateManagerObject = &updateManager.Owner();
    }
    mainInstaller._iMainManagerObject = &mainManager->Owner();
    mainInstaller._iLocationManagerObject = &locationManager->Owner();
    mainInstaller._iLevelManagerObject = &levelManager->Owner();
    mainInstaller._iInterfaceManagerObject = &interfaceManager->Owner();
    mainInstaller._iPluginsManagerObject = &pluginsManager->Owner();
    mainInstaller._storedValuesOfCore = storedValues;
    mainInstaller._offlineController = &offline;
    // The ads object stands outside the scene root and is handed over as a template, so
    // adsController points to the component on the template itself.
    Platform::SceneObject& ads = Make("Ads Controller");
    ads.AddComponent<Platform::ScriptedAdNetwork>();
    adsController = &ads.AddComponent<Engine::AdsController>();
    mainInstaller._adsControllerTemplate = &ads;
    auto& pluginsInstaller = installers.AddComponent<Core::PluginsInstaller>();
    pluginsInstaller._iAnalyticsManagerObject = &analyticsManager->Owner();
    pluginsInstaller._iVibrationManagerObject = &vibrationManager->Owner();

    auto data = std::make_shared<Core::DataInstaller>();
    // The data installer shares the catalogs by pointer and is an asset, not a component, so it
    // goes into a separate list of the context.
    data->_locationTypesManager = catalogs.locations;
    data->_interfaceTypesManager = catalogs.interfaces;
    data->_levelTypesManager = catalogs.levels;
    context->_monoInstallers = {&mainInstaller, &pluginsInstaller};
    context->_assetInstallers = {data};
    // Construction closes last, when each installer has its references and the context has its
    // lists.
    world->EndConstruction();
}

// Only events fired after this call are recorded. The handlers are appended behind those already
// subscribed, so an entry can follow work that an earlier handler did for the same event.
void CoreScene::Record() {
    interfaceManager->OnInterfaceLoaded.Subscribe(
        this, [this] { journal.push_back("interface loaded"); }, nullptr);
    locationManager->OnLocationLoaded.Subscribe(
        this, [this](int id) { journal.push_back("location " + std::to_string(id) + " loaded"); }, nullptr);
    levelManager->OnLevelLoaded.Subscribe(
        this, [this](int id) { journal.push_back("level " + std::to_string(id) + " loaded"); }, nullptr);
}

void CoreScene::Step() {
    ++frame;
    // The frame entry is written before the world steps, so whatever happens in a frame stands
    // after its number. Frames stepped before Record are numbered too.
    journal.push_back("frame " + std::to_string(frame));
    world->Step();
}

TestLocationInstaller* CoreScene::LocationInstance() const {
    // Null when no location is loaded, or when the installer is not the test class; callers must
    // wait for the load.
    return dynamic_cast<TestLocationInstaller*>(locationManager->CurrentInstaller().Get());
}

TestInterfaceInstaller* CoreScene::InterfaceInstance() const {
    // Null until the interface has loaded, which takes some frames after Build.
    return dynamic_cast<TestInterfaceInstaller*>(interfaceManager->CurrentInstaller().Get());
}

}  // namespace Velmora::Testing
