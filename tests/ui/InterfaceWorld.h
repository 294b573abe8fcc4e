/*
 * Builds the world the interface tests run in: a location, the objects the interface depends on,
 * and a hand-wired interface in the same container. A test fixture calls Start once from its
 * SetUp; that creates the objects, fills the views' references, installs, re-injects and
 * refreshes, and leaves the pointers below ready for use. Tests then act through Press, which goes
 * through the screen, or TapGoldenParcel, which calls the click handler directly. UI events are
 * logged by name from the constructor on, and Count reads that log.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "conveyor/GoldenPackageClicker.h"
#include "conveyor/PostSubject.h"
#include "core/LevelController.h"
#include "offices/LocationWorld.h"
#include "platform/Template.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"
#include "ui/CoinView.h"
#include "ui/CoinsView.h"
#include "ui/CollectView.h"
#include "ui/EarnedCoinsView.h"
#include "ui/GameView.h"
#include "ui/InterfaceControllerTollbrook.h"
#include "ui/InterfaceInstallerTollbrook.h"
#include "ui/ChangeLocationView.h"
#include "ui/ItemInOfficeView.h"
#include "ui/ItemShopOffice.h"
#include "ui/ItemShopProduct.h"
#include "ui/LevelView.h"
#include "ui/OfficeShop.h"
#include "ui/OfficeView.h"
#include "ui/ProductShop.h"
#include "ui/TopBarView.h"
#include "ui/VerticalLayout.h"

namespace Velmora::Testing {

// Location 1 (from LocationWorld) with a small interface built in code: the top bar, both shops,
// the change-location button, the three collect windows and the office window, each interactive
// element at a point of its own on a 540 x 960 screen. The interface is installed into the same
// container as the location, the way the interface and location loads do it.
class InterfaceWorld : public LocationWorld {
protected:
    // The screen size is set before any interface object exists, so layout and taps work with the
    // same 540 x 960. The event subscription is made here too, so events sent during Start are in
    // the log; nothing clears it, and a count covers the whole test.
    InterfaceWorld() {
        backend.DeviceSettings().screenSize = {540, 960};
        Platform::UiSystem::Of(*world).OnUiEvent.Subscribe(
            this, [this](const std::string& name) { events.push_back(name); });
    }

    // The location first, then the interface, then the re-injection and refresh that follow a
    // location load.
    void Start() {
        // The order matters: the location comes first, its extra components are bound next, and
        // only then is the interface built, because building ends with an install into the
        // container that holds those bindings. The pointers of this class that belong to the
        // interface are null until this has run.
        BuildLocation();
        world->BeginConstruction();
        Platform::SceneObject& managers = Make("Location Extras");
        clicker = &managers.AddComponent<Engine::GoldenPackageClicker>();
        levelController = &managers.AddComponent<Core::LevelController>();
        world->EndConstruction();
        // The container receives raw pointers. The location types stay owned by the catalogs, and
        // the level controller is bound under its interface type, so it has to be asked for by
        // that type.
        container.BindCached<Engine::GoldenPackageClicker>(clicker);
        container.BindCached<Core::ILevelController>(levelController);
        container.BindCached<LocationTypesManager>(catalogs.locationTypes.get());
        BuildInterface();
        // This counts as the first injection; a test that calls ReInject again checks that
        // repeating it adds nothing.
        installer->ReInject();
        installer->UpdateUI();
        // Work that waits for a frame gets two of them before the test body begins.
        Frames(2);
    }

    // Creates the object tree and fills in by hand the references that the installer, the
    // controller and the views hold. The wiring is done before EndConstruction, and the install
    // comes after it.
    void BuildInterface() {
        world->BeginConstruction();
        Platform::SceneObject& root = Make("Interface");
        installer = &root.AddComponent<Engine::InterfaceInstallerTollbrook>();
        Platform::SceneObject& controllerObject = Make("Controller", &root);
        controller = &controllerObject.AddComponent<Engine::InterfaceControllerTollbrook>();
        Platform::SceneObject& canvasObject = Make("Canvas", &root);
        canvasObject.AddComponent<Platform::CanvasScaler>();
        canvasObject.AddComponent<Platform::RectTransform>();
        canvas = &canvasObject.AddComponent<Platform::Canvas>();
        // Has to run before the next line, since it is what sets gameView. BuildOfficeWindow does
        // the same for officeView, which the installer takes below.
        BuildGameView(canvasObject);
        controller->_gameView = gameView;
        // The three windows fill the canvas and have their Collect buttons at the same anchor, so
        // with two of them open a tap reaches the one on top. The golden window is created after
        // the offline one, and a test relies on it covering that window.
        controller->_offlineView = &CollectWindow(canvasObject, "Offline", "OfflineEarningsView - Show");
        controller->_goldenPackageView = &CollectWindow(canvasObject, "Golden", "GoldenPackageView - Show");
        controller->_levelUpView = &CollectWindow(canvasObject, "LevelUp", "LevelUpView - Show");
        BuildOfficeWindow(canvasObject);
        installer->_masterCanvas = canvas;
        // The installer takes the controller's object here, not the component.
        installer->_iInterfaceControllerObject = &controllerObject;
        installer->_gameView = gameView;
        installer->_officeView = officeView;
        installer->_changeLocationView =
            &Make("Change Location Window", &canvasObject).AddComponent<Engine::ChangeLocationView>();
        world->EndConstruction();
        // The root carries the installer component, so it is the instance handed over, together
        // with the container the location already uses.
        Core::InstallerBase<Core::InterfaceInstaller>::InstallFromInstance(root, container);
    }

    // A press and release at the centre of the element, then the frames that deliver them.
    void Press(const Platform::Component& element) {
        const Platform::ScreenRect rect = element.GetComponent<Platform::RectTransform>()->GetScreenRect();
        backend.Tap({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
        Frames(2);
    }

    // Names are compared whole, so the argument has to match the sent event exactly. The cast lets
    // tests compare with plain int literals.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    // The id must belong to an office of this location, because the result is dereferenced at
    // once.
    Engine::Office& OfficeAt(int idInLocation) { return *offices->GetOfficeByIdInLocation(idInLocation); }

    // A parcel of the office kind at `idInLocation`, tapped while golden.
    void TapGoldenParcel(int idInLocation) {
        // Each call makes a new parcel and hands it to the clicker as the object hit by the
        // pointer, so neither screen position nor covering windows play a part. The kind and the
        // gold price are set before the click, as the handler sees the parcel in the state it has
        // then.
        Platform::SceneObject& object = Make("Parcel");
        auto& parcel = object.AddComponent<Engine::PostSubject>();
        parcel.SetPostSubjectType(Kind(idInLocation).PostSubjectType());
        parcel.SetPriceType(Engine::PostSubjectPriceType::Gold);
        Platform::PointerEventData data;
        data.pointerPressRaycast.gameObject = &object;
        clicker->OnPointerClick(data);
        Frames(1);
    }

    // Empties the balance before adding, so the old amount does not matter: from 5 to 3 is 5 - 5 +
    // 3. The balance passes through 0 on the way, so a row that was affordable before can become
    // affordable anew.
    void SetCoins(Money coins) {
        owner->TakeCoins(owner->Coins());
        owner->AddCoins(coins, false, false);
    }

    // These pointers only observe; the objects they point to belong to the world. Start and the
    // build methods fill them.
    Engine::InterfaceInstallerTollbrook* installer = nullptr;
    Engine::InterfaceControllerTollbrook* controller = nullptr;
    Platform::Canvas* canvas = nullptr;
    Engine::GameView* gameView = nullptr;
    Engine::CoinsView* coinsView = nullptr;
    Engine::LevelView* levelView = nullptr;
    Engine::OfficeShop* officeShop = nullptr;
    Engine::ProductShop* productShop = nullptr;
    Engine::OfficeView* officeView = nullptr;
    // The position in the vector is how tests pick a row, so it must follow the order of the
    // fields array in BuildOfficeShop.
    std::vector<Engine::ItemShopOffice*> officeRows;  // belt speed, upgrade cost, golden package, offline
    std::vector<Engine::ItemInOfficeView*> officeWindowRows;  // max stock, truck capacity, truck speed
    Engine::GoldenPackageClicker* clicker = nullptr;
    Core::LevelController* levelController = nullptr;
    std::vector<std::string> events;

private:
    // Makes a child of fixed size at an anchor given as fractions of the parent: 0.1 across a
    // parent 540 wide is 54.
    Platform::SceneObject& Node(Platform::SceneObject& parent, const char* name, glm::vec2 anchor,
                                glm::vec2 size = {100.0f, 100.0f}) {
        Platform::SceneObject& node = Make(name, &parent);
        node.AddComponent<Platform::RectTransform>().Anchor(anchor, size);
        return node;
    }
    // Makes a child that stretches over its parent, so anchors of nodes below it are still
    // fractions of the whole screen when the parent fills it.
    Platform::SceneObject& Full(Platform::SceneObject& parent, const char* name) {
        Platform::SceneObject& node = Make(name, &parent);
        node.AddComponent<Platform::RectTransform>().Stretch();
        return node;
    }
    // Static, and creating its object through the parent's world, so that the template builders,
    // which capture nothing, can call it too. The pattern keeps placeholders such as {1}, which
    // are replaced when the view shows its values.
    static Platform::Text& Label(Platform::SceneObject& parent, const char* name, const char* pattern) {
        Platform::SceneObject& node = parent.GetWorld().CreateObject(name, &parent);
        node.AddComponent<Platform::RectTransform>();
        auto& text = node.AddComponent<Platform::Text>();
        text.text = pattern;
        return text;
    }
    Platform::Button& ButtonAt(Platform::SceneObject& parent, const char* name, glm::vec2 anchor) {
        Platform::SceneObject& node = Node(parent, name, anchor);
        node.AddComponent<Platform::Image>();
        return node.AddComponent<Platform::Button>();
    }

    // Builds the top bar and both shops under one stretched node. The shops are built before their
    // pointers are copied into the view.
    void BuildGameView(Platform::SceneObject& canvasObject) {
        Platform::SceneObject& node = Full(canvasObject, "Game View");
        gameView = &node.AddComponent<Engine::GameView>();
        Platform::SceneObject& bar = Full(node, "Top Bar");
        auto& topBar = bar.AddComponent<Engine::TopBarView>();
        Platform::SceneObject& coins = Node(bar, "Coins", {0.1f, 0.95f});
        coinsView = &coins.AddComponent<Engine::CoinsView>();
        coinsView->_coinsText = &Label(coins, "Text", "{1}");
        coinsView->_iconRt = coins.GetComponent<Platform::RectTransform>();
        Platform::SceneObject& level = Node(bar, "Level", {0.9f, 0.95f});
        levelView = &level.AddComponent<Engine::LevelView>();
        levelView->_levelText = &Label(level, "Text", "Level {1}");
        levelView->_levelProgressImage =
            &Node(level, "Progress", {0.5f, 0.5f}).AddComponent<Platform::Image>();
        levelView->_contentWithoutButton = &Full(level, "Content");
        levelView->_levelUpUIButton = &ButtonAt(level, "Level Up", {0.5f, 0.5f});
        // The level bar starts with its content visible and its button inactive.
        levelView->_levelUpUIButton->Owner().SetActive(false);
        topBar._coinsView = coinsView;
        topBar._levelView = levelView;
        gameView->_topBarView = &topBar;
        gameView->_openChangeLocationViewUIButton = &ButtonAt(node, "Change Location", {0.1f, 0.85f});
        BuildOfficeShop(node);
        BuildProductShop(node);
        gameView->_officeShop = officeShop;
        gameView->_productShop = productShop;
        // A template keeps a builder function instead of a finished object. The function works
        // only on the root it is given and captures nothing of this fixture, so it can run later
        // and more than once.
        gameView->_earnedCoinsViewTemplate =
            std::make_shared<Platform::Template>("Earned Coins", [](Platform::SceneObject& root) {
                root.AddComponent<Platform::RectTransform>().Anchor({0.0f, 0.0f}, {100.0f, 40.0f});
                auto& view = root.AddComponent<Engine::EarnedCoinsView>();
                view._rt = root.GetComponent<Platform::RectTransform>();
                view._canvasGroup = &root.AddComponent<Platform::CanvasGroup>();
                view._coinsText = &Label(root, "Text", " +{1} ");
                Platform::SceneObject& coin = root.GetWorld().CreateObject("Coin", &root);
                coin.AddComponent<Platform::RectTransform>().Anchor({0.5f, 0.5f}, {20.0f, 20.0f});
                auto& coinView = coin.AddComponent<Engine::CoinView>();
                coinView._iconRt = coin.GetComponent<Platform::RectTransform>();
                coinView._moveSpeed = 3000.0f;
                view._coinView = &coinView;
            });
    }

    // Makes four rows and connects each of them to the shop's own reference and to officeRows.
    void BuildOfficeShop(Platform::SceneObject& gameViewObject) {
        Platform::SceneObject& node = Full(gameViewObject, "Office Shop");
        officeShop = &node.AddComponent<Engine::OfficeShop>();
        // Pointers to the shop's references, so one loop can assign all four. Their order decides
        // what index 0 to 3 means in the tests.
        Platform::Ref<Engine::ItemShopOffice>* fields[] = {
            &officeShop->_beltSpeedItem, &officeShop->_upgradeCostItem, &officeShop->_goldenPackageItem,
            &officeShop->_offlineEarningsItem};
        for (int i = 0; i < 4; ++i) {
            Platform::SceneObject& row = Make(("Row " + std::to_string(i)).c_str(), &node);
            auto& item = row.AddComponent<Engine::ItemShopOffice>();
            // The button hangs from the stretched shop node, because the row object is given no
            // RectTransform. The anchors 0.1, 0.3, 0.5 and 0.7 give x 54, 162, 270 and 378 on the
            // 540-wide screen, so each press meets one button.
            item._upgradeButton = &ButtonAt(node, "Buy", {0.1f + 0.2f * static_cast<float>(i), 0.6f});
            item._profitText = &Label(row, "Profit", "{1} > {2}");
            item._profitMaxLevelText = &Label(row, "Max", "max {1}");
            item._priceText = &Label(row, "Price", "{1} coins");
            *fields[i] = &item;
            officeRows.push_back(&item);
        }
    }

    // Only the container and the row template are made here; the shop creates the rows itself, and
    // the tests read them through Items.
    void BuildProductShop(Platform::SceneObject& gameViewObject) {
        Platform::SceneObject& node = Full(gameViewObject, "Product Shop");
        productShop = &node.AddComponent<Engine::ProductShop>();
        Platform::SceneObject& rows = Node(node, "Rows", {0.5f, 0.3f}, {1080.0f, 400.0f});
        rows.AddComponent<Engine::VerticalLayout>();
        productShop->_content = &rows;
        productShop->_itemShopProductTemplate =
            std::make_shared<Platform::Template>("Product Row", [](Platform::SceneObject& root) {
                // Six rows of height 60 take 360 of the 400 the container has.
                root.AddComponent<Platform::RectTransform>().sizeDelta = {0.0f, 60.0f};
                auto& item = root.AddComponent<Engine::ItemShopProduct>();
                // The whole row is the button here, unlike in the office shop, where the button is
                // a separate object.
                item._upgradeButton = &root.AddComponent<Platform::Button>();
                item._iconImage = &root.AddComponent<Platform::Image>();
                item._levelText = &Label(root, "Level", "Lv {1}");
                item._accessLevelText = &Label(root, "Access", "opens at {1}");
                item._profitText = &Label(root, "Profit", "{1} > {2}");
                item._priceText = &Label(root, "Price", "{1}");
            });
    }

    // The event name has to equal the one the controller sends, since the view opens on it and
    // tests count it.
    Engine::CollectView& CollectWindow(Platform::SceneObject& canvasObject, const char* name,
                                       const char* event) {
        Platform::SceneObject& window = Full(canvasObject, name);
        window.AddComponent<Platform::View>().showEvents = {event};
        auto& view = window.AddComponent<Engine::CollectView>();
        view._coinsText = &Label(window, "Coins", "+{1}");
        view._collectUIButton = &ButtonAt(window, "Collect", {0.5f, 0.3f});
        // Deactivated after everything is attached, so the window starts closed and waits for its
        // show event.
        window.SetActive(false);
        return view;
    }

    void BuildOfficeWindow(Platform::SceneObject& canvasObject) {
        Platform::SceneObject& window = Full(canvasObject, "Office Window");
        window.AddComponent<Platform::View>().showEvents = {"OfficeView - Show"};
        officeView = &window.AddComponent<Engine::OfficeView>();
        officeView->_titleText = &Label(window, "Title", "Office {1}: {2}");
        // As in the office shop, this order fixes the row indices the tests use.
        Platform::Ref<Engine::ItemInOfficeView>* fields[] = {
            &officeView->_maxStock, &officeView->_truckCapacity, &officeView->_truckSpeed};
        for (int i = 0; i < 3; ++i) {
            Platform::SceneObject& row = Make(("Office Row " + std::to_string(i)).c_str(), &window);
            auto& item = row.AddComponent<Engine::ItemInOfficeView>();
            item._profitText = &Label(row, "Profit", "{1} > {2}");
            item._priceText = &Label(row, "Price", "{1}");
            // The anchors 0.2, 0.5 and 0.8 put the three buttons at x 108, 270 and 432, clear of
            // one another.
            item._uiButton = &ButtonAt(window, "Buy", {0.2f + 0.3f * static_cast<float>(i), 0.5f});
            auto& animator = item._uiButton->Owner().AddComponent<Platform::Animator>();
            // The tests compare the current state with these names, so they must match what the
            // row plays.
            animator.states = {Platform::AnimatorState{.name = "Locked"},
                               Platform::AnimatorState{.name = "Available"}};
            item._animator = &animator;
            *fields[i] = &item;
            officeWindowRows.push_back(&item);
        }
        window.SetActive(false);
    }
};

}  // namespace Velmora::Testing
