/*
 * Registers each interface as a named template and, when a template runs, builds the whole screen
 * under the root it is given. The root carries the installer, a child node carries the controller,
 * and a canvas holds every visible layer. Each window is built by its own function, and the
 * returned views are stored in the installer or the controller. The order of the calls matters
 * twice over: later children of the canvas are drawn over earlier ones, and some steps need parts
 * of the game view.
 */
#include "app/InterfaceTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "app/InterfaceEffects.h"
#include "app/InterfaceGameScreen.h"
#include "app/InterfaceLocationWindow.h"
#include "app/InterfaceSettings.h"
#include "app/InterfaceTutorial.h"
#include "app/InterfaceWindows.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialView.h"
#include "ui/ChangeLocationView.h"
#include "ui/CollectView.h"
#include "ui/FeedbackEffects.h"
#include "ui/GameView.h"
#include "ui/InterfaceBuilder.h"
#include "ui/InterfaceControllerTollbrook.h"
#include "ui/InterfaceInstallerTollbrook.h"
#include "ui/LevelUpOpensView.h"
#include "ui/OfficeView.h"
#include "ui/SettingsView.h"
#include "ui/TopBarView.h"

namespace Velmora::App {

namespace {

using Platform::SceneObject;

Platform::Canvas& BuildCanvas(SceneObject& root, const InterfaceData& data) {
    SceneObject& node = root.GetWorld().CreateObject("Master Canvas", &root);
    auto& canvas = node.AddComponent<Platform::Canvas>();
    auto& scaler = node.AddComponent<Platform::CanvasScaler>();
    scaler.referenceResolution = data.ReferenceResolution();
    scaler.matchWidthOrHeight = data.MatchWidthOrHeight();
    // Without this flag the scaler keeps its default match mode, and the width-or-height value set
    // above is what the data controls.
    if (data.ExpandToFit()) {
        scaler.screenMatchMode = Platform::ScreenMatchMode::Expand;
    }
    node.AddComponent<Platform::RectTransform>();
    return canvas;
}

}  // namespace

void BuildInterface(SceneObject& root, const std::shared_ptr<const InterfaceData>& data) {
    // The builder lives only for this call, so whatever runs later has to hold the shared data
    // itself, as the product row template does.
    const Engine::InterfaceBuilder builder(data);
    auto& installer = root.AddComponent<Engine::InterfaceInstallerTollbrook>();
    SceneObject& controllerNode = root.GetWorld().CreateObject("Interface Controller", &root);
    auto& controller = controllerNode.AddComponent<Engine::InterfaceControllerTollbrook>();
    Platform::Canvas& canvas = BuildCanvas(root, *data);
    SceneObject& canvasNode = canvas.Owner();
    // The first child of the canvas, so the game view and all windows lie over it.
    BuildTouchLayer(canvasNode, builder);
    Engine::GameView& gameView = BuildGameView(canvasNode, builder);
    controller._gameView = &gameView;
    controller._offlineView =
        &BuildCollectWindow(canvasNode, "Offline Earnings Window",
                            Engine::InterfaceControllerTollbrook::kOfflineEarningsShowEvent,
                            "offlineEarningsWindowTitle", builder);
    // Adds to the window just built, so it must come after the offline view is set; the level-up
    // window's list further down depends on its view in the same way.
    controller._offlineAwayText = &AddWindowSubtitle(*controller._offlineView, builder.T("offlineAway"), builder);
    controller._goldenPackageView = &BuildCollectWindow(
        canvasNode, "Golden Package Window", Engine::InterfaceControllerTollbrook::kGoldenPackageShowEvent,
        "goldenPackageWindowTitle", builder);
    controller._levelUpView = &BuildCollectWindow(canvasNode, "Level Up Window",
                                                  Engine::InterfaceControllerTollbrook::kLevelUpShowEvent,
                                                  "levelUpWindowTitle", builder);
    controller._levelUpOpensView = &AddLevelUpOpens(*controller._levelUpView, builder);
    installer._masterCanvas = &canvas;
    installer._iInterfaceControllerObject = &controllerNode;
    installer._gameView = &gameView;
    installer._officeView = &BuildOfficeWindow(canvasNode, builder);
    // The gear goes onto the top bar, which exists only once the game view is built.
    installer._settingsView = &BuildSettingsWindow(canvasNode, gameView._topBarView->Owner(), builder);
    installer._changeLocationView = &BuildChangeLocationWindow(canvasNode, builder);
    // Needs the coins view in the top bar, and is placed after the windows so that its effects are
    // drawn over them.
    controller._feedbackEffects = &BuildFeedbackLayer(canvasNode, gameView.TopBarView().CoinsView(), builder);
    // Last, so that its finger stands over every window.
    installer._tutorialView = &BuildTutorialView(canvasNode, builder);
}

void RegisterInterfaceTemplate(Platform::Resources& resources, std::shared_ptr<const InterfaceData> data) {
    // The name is read before the pointer is moved into the lambda below; after the move, data is
    // empty and could not be asked for it.
    const std::string name = data->TemplateName();
    // Nothing is built at registration. The lambda shares ownership of the data, so it stays alive
    // for as long as the template does.
    resources.RegisterTemplate(name,
                               [data = std::move(data)](SceneObject& root) { BuildInterface(root, data); });
}

void RegisterInterfaceTemplates(Platform::Resources& resources,
                                const std::vector<std::shared_ptr<const InterfaceData>>& interfaces) {
    // Each pass copies the shared pointer, so the caller's list is left unchanged. An empty list
    // registers nothing.
    for (const auto& data : interfaces) {
        RegisterInterfaceTemplate(resources, data);
    }
}

}  // namespace Velmora::App
