/*
 * Plays the game through the interface: it reads the state of the world, works out screen points
 * and sends pointer events to the backend. Act repeats one turn for ever, with windows and
 * tutorial hints first and buying last; its steps share Press, the Drag overloads, CloseShops and
 * PressCloseButton. BuyCheapest resets the shared _found, lets the shop rows and the office prices
 * compete through Consider for _best, then tries to buy the winner. Routines wait for frames
 * between presses, so objects can disappear in the meantime, and several steps hold a Ref and test
 * it again before use.
 */
#include "app/GreedyBot.h"

#include <algorithm>

#include "catalogs/LocationTypesManager.h"
#include "conveyor/PostSubject.h"
#include "core/GameLayers.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "economy/BusinessOwner.h"
#include "input/LocationScrollController.h"
#include "offices/BuildingClicker.h"
#include "offices/Office.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/SimulatedAdNetwork.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"
#include "tutorial/TutorialFingerView.h"
#include "tutorial/TutorialView.h"
#include "ui/AdsController.h"
#include "ui/BoosterAllGoldView.h"
#include "ui/BoosterX2MoneyView.h"
#include "ui/ChangeLocationView.h"
#include "ui/ChangeLocationViewItem.h"
#include "ui/CollectView.h"
#include "ui/GameView.h"
#include "ui/ItemInOfficeView.h"
#include "ui/ItemShop.h"
#include "ui/ItemShopOffice.h"
#include "ui/ItemShopProduct.h"
#include "ui/LevelView.h"
#include "ui/OfficeShop.h"
#include "ui/OfficeView.h"
#include "ui/ProductShop.h"
#include "ui/ShopPanel.h"

namespace Velmora::App {

namespace {
constexpr double kThinkPeriod = 1.0;  // game seconds between the bot's turns
constexpr int kFramesPerPress = 3;    // press, release, and one frame for the result
constexpr int kSwipeFrames = 40;      // a drag's length in frames

bool Usable(const Platform::Ref<Platform::Button>& button) {
    return button && button->IsActiveAndEnabled() && button->interactable;
}

bool IsUnder(const Platform::SceneObject& node, const Platform::SceneObject& ancestor) {
    for (const Platform::SceneObject* at = &node; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

bool OnScreen(const glm::vec3& point, const glm::ivec2& size) {
    return point.z > 0.0f && point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(size.x) &&
           point.y < static_cast<float>(size.y);
}

// The band of the screen between the top bar and the bottom panel, where a press reaches the map.
constexpr float kBandTop = 0.18f;
constexpr float kBandBottom = 0.75f;
constexpr int kScrollAttempts = 6;
constexpr int kDragSteps = 6;

bool InMapBand(const glm::vec3& point, const glm::ivec2& size) {
    const auto height = static_cast<float>(size.y);
    return OnScreen(point, size) && point.y >= height * kBandTop && point.y <= height * kBandBottom;
}
}  // namespace

void GreedyBot::Start() {
    StartRoutine(Act());
}

Platform::Routine GreedyBot::Act() {
    for (;;) {
        // A player looks up when a new hint appears: the pause ends early for it.
        const double until = GetWorld().Time().Time() + kThinkPeriod;
        // Remembers the finger shown at the start of the pause; only a different one cuts the
        // pause short, a finger that vanishes does not.
        const Platform::Ref<Engine::TutorialFingerView> seen(ShownFinger());
        // Built before it is awaited: a temporary that owns a handle is not safe inside co_await.
        auto pause = Platform::WaitUntil([this, until, seen] {
            const Engine::TutorialFingerView* shown = ShownFinger();
            return GetWorld().Time().Time() >= until || (shown != nullptr && shown != seen.Get());
        });
        co_await pause;
        co_await CollectWindows();
        co_await FollowHint();
        co_await PressBoosters();
        co_await Travel();
        co_await ConfirmLevelUp();
        co_await TapGoldenParcels();
        co_await BuyCheapest();
    }
}

// Down and up are sent at the same point without a frame between them; the waiting afterwards
// gives the interface time to react before the caller looks at the result.
Platform::Routine GreedyBot::Press(glm::vec2 point) {
    _backend.PointerDown(point);
    _backend.PointerUp(point);
    for (int i = 0; i < kFramesPerPress; ++i) {
        co_await Platform::NextFrame();
    }
}

Platform::Routine GreedyBot::Drag(glm::vec2 from, glm::vec2 to) {
    _backend.PointerDown(from);
    co_await Platform::NextFrame();
    // The pointer moves in six equal steps, one a frame: from y = 600 to 300 it passes 550, 500
    // and so on, and the last step lands on the end point.
    for (int step = 1; step <= kDragSteps; ++step) {
        _backend.PointerMove(from + (to - from) * (static_cast<float>(step) / kDragSteps));
        co_await Platform::NextFrame();
    }
    _backend.PointerUp(to);
    for (int i = 0; i < kFramesPerPress; ++i) {
        co_await Platform::NextFrame();
    }
}

// Gives up without a sign after six drags, so callers must check the position themselves. The
// drags are vertical, which means a point off to the side stays out of reach.
Platform::Routine GreedyBot::ScrollTo(glm::vec3 world) {
    const glm::vec2 screen(_backend.ScreenSize());
    for (int attempt = 0; attempt < kScrollAttempts; ++attempt) {
        const Platform::Camera* camera = GetWorld().MainCamera();
        if (camera == nullptr) {
            co_return;
        }
        const glm::vec3 point = camera->WorldToScreenPoint(world, _backend.ScreenSize());
        if (InMapBand(point, _backend.ScreenSize())) {
            co_return;
        }
        // The map follows the finger: drag the point towards the middle of the band, along the
        // left edge, where the ground has no belts.
        const float middle = screen.y * (kBandTop + kBandBottom) * 0.5f;
        const float reach = screen.y * (kBandBottom - kBandTop) * 0.5f;
        // Limited to half the band's height so that the drag, centred on the middle, stays inside
        // the band. At a height of 1000 the middle is 465 and the reach 285: a point at y = 900
        // asks for -435, gets -285, and the finger goes from 607.5 to 322.5.
        const float dy = std::clamp(middle - point.y, -reach, reach);
        const glm::vec2 from(screen.x * 0.06f, middle - dy * 0.5f);
        co_await Drag(from, from + glm::vec2(0.0f, dy));
        co_await Platform::WaitSeconds(0.3);  // the camera catches up with the scroll
    }
}

// Gives the centre of the button's rectangle: x = 100 with a width of 40 gives 120. Read the point
// only after a true result; without a RectTransform it is left untouched, and for an empty
// rectangle it is filled in although the result is false.
bool GreedyBot::ScreenPointOf(const Platform::Button& button, glm::vec2& point) const {
    const auto* rect = button.Owner().GetComponent<Platform::RectTransform>();
    if (rect == nullptr) {
        return false;
    }
    const Platform::ScreenRect r = rect->GetScreenRect(_backend.ScreenSize());
    point = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return r.width > 0.0f && r.height > 0.0f;
}

Money GreedyBot::Coins() const {
    const auto* owner = GetWorld().FindComponent<Engine::BusinessOwner>();
    return owner != nullptr ? owner->Coins() : 0;
}

Platform::Routine GreedyBot::ConfirmLevelUp() {
    for (auto* view : GetWorld().FindComponents<Engine::LevelView>()) {
        glm::vec2 point;
        if (Usable(view->LevelUpUIButton()) && ScreenPointOf(*view->LevelUpUIButton(), point)) {
            co_await Press(point);
        }
    }
}

// The _collectX2UIButton is preferred and followed by the advertisement; the plain button is
// pressed only when the first cannot be.
Platform::Routine GreedyBot::CollectWindows() {
    for (auto* view : GetWorld().FindComponents<Engine::CollectView>()) {
        glm::vec2 point;
        if (Usable(view->_collectX2UIButton) && ScreenPointOf(*view->_collectX2UIButton, point)) {
            co_await Press(point);
            co_await WatchAdvertisement();
        } else if (Usable(view->_collectUIButton) && ScreenPointOf(*view->_collectUIButton, point)) {
            co_await Press(point);
        }
    }
}

Engine::TutorialFingerView* GreedyBot::ShownFinger() const {
    const auto* tutorial = GetWorld().FindComponent<Engine::TutorialView>();
    return tutorial != nullptr ? tutorial->ShownFinger() : nullptr;
}

// Sorts the shown step by its key: swipes and scrolls follow the finger, some targets are tapped
// in the world, and whatever is left is treated as a button. Does nothing unless the step has both
// a key and a target.
Platform::Routine GreedyBot::FollowHint() {
    namespace Keys = Engine::TutorialKeys;
    auto* tutorial = GetWorld().FindComponent<Engine::TutorialView>();
    if (tutorial == nullptr || tutorial->ShownStepKey().empty() || tutorial->ShownTarget() == nullptr) {
        co_return;
    }
    Platform::Ref<Engine::TutorialView> tutorialRef(tutorial);
    // Kept in a local so that the whole turn works on the step shown at its start, even if the
    // tutorial moves on during the waits.
    const std::string key = tutorial->ShownStepKey();
    Platform::SceneObject& target = *tutorial->ShownTarget();
    if (key == Keys::kConveyerSwipe) {
        co_await SwipeAlongFinger(*tutorial);
    } else if (key == Keys::kScrollLocation) {
        co_await ScrollAlongFinger(*tutorial);
    } else if (key == Keys::kTruckLoadingUp || key == Keys::kTruckSpeedUp ||
               key == Keys::kAvailablePostSubjectGold) {
        co_await TapWorldPoint(target.Position());
    } else if (key == Keys::kAvailableUpgradesOffice) {
        if (auto* office = target.GetComponent<Engine::Office>()) {
            // Opens the office window and closes it again without buying; purchases are left to
            // BuyCheapest.
            co_await TapWorldPoint(BuildingPoint(*office));
            co_await Platform::WaitSeconds(0.3);  // the window's show animation
            if (auto* window = GetWorld().FindComponent<Engine::OfficeView>()) {
                co_await PressCloseButton(window->Owner());
            }
        }
    } else if (tutorialRef) {
        co_await PressHintedButton(*tutorialRef, key);
    }
}

Platform::Routine GreedyBot::PressHintedButton(Engine::TutorialView& tutorial, const std::string& key) {
    auto* found = tutorial.ShownTarget() != nullptr ? tutorial.ShownTarget()->GetComponent<Platform::Button>()
                                                    : nullptr;
    if (found == nullptr) {
        co_return;
    }
    // Opening the shop takes several frames, so the button is held by a Ref and tested again
    // before the press.
    Platform::Ref<Platform::Button> button(found);
    if (key == Engine::TutorialKeys::kUpgradeBeltSpeedItem) {
        co_await OpenShopOf(*button);  // the row shows only in its open panel
    }
    glm::vec2 point;
    if (!Usable(button) || !ScreenPointOf(*button, point)) {
        co_return;
    }
    co_await Press(point);
    if (key == Engine::TutorialKeys::kAvailableNextLocation) {
        co_await Platform::WaitSeconds(0.3);  // the window's show animation
        // The window is only opened and closed here; the journey itself belongs to Travel.
        if (auto* window = GetWorld().FindComponent<Engine::ChangeLocationView>()) {
            co_await PressCloseButton(window->Owner());
        }
    } else if (key == Engine::TutorialKeys::kUpgradeBeltSpeedItem) {
        co_await CloseShops();
    }
}

// Takes the point by reference, so the routine has to be awaited in the same expression that makes
// the point. The shops are closed before the projection, since that takes frames in which the
// camera can move.
Platform::Routine GreedyBot::TapWorldPoint(const glm::vec3& world) {
    co_await CloseShops();  // an open shop covers the map
    const Platform::Camera* camera = GetWorld().MainCamera();
    if (camera == nullptr) {
        co_return;
    }
    const glm::vec3 point = camera->WorldToScreenPoint(world, _backend.ScreenSize());
    // A target under the interface (a parcel under the shop tabs) waits for a later turn.
    if (OnScreen(point, _backend.ScreenSize()) &&
        !Platform::UiSystem::Of(GetWorld()).IsOverUi(glm::vec2(point))) {
        co_await Press(glm::vec2(point));
    }
}

// Casts a ray from the screen point against the belt layer alone, so things on other layers in
// front of a belt do not change the answer. Without a camera nothing counts as a belt.
bool GreedyBot::OverBelt(const glm::vec2& point) const {
    const Platform::Camera* camera = GetWorld().MainCamera();
    if (camera == nullptr) {
        return false;
    }
    const Platform::Ray ray = camera->ScreenPointToRay(point, _backend.ScreenSize());
    return GetWorld()
        .GetPhysics()
        .Raycast(ray, 1e6f, Platform::LayerMask::Of(Core::Layers::Belt), true)
        .has_value();
}

// Follows the circling finger for a while, pressing first where it passes over a belt: a drag that
// begins on the ground would scroll the location instead.
Platform::Routine GreedyBot::SwipeAlongFinger(Engine::TutorialView& tutorial) {
    co_await CloseShops();
    Platform::Ref<Engine::TutorialFingerView> finger(tutorial.ShownFinger());
    for (int frame = 0; frame < kSwipeFrames && finger && !OverBelt(finger->ScreenPoint()); ++frame) {
        co_await Platform::NextFrame();
    }
    // The wait can end because the finger went away, because 40 frames ran out or because a belt
    // was found; only the last goes on.
    if (!finger || !OverBelt(finger->ScreenPoint())) {
        co_return;
    }
    // Built before it is awaited, as above.
    Platform::Routine drag = Drag([finger](int) -> std::optional<glm::vec2> {
        // Ignores the frame number and asks for the finger's present position; once the finger is
        // gone, Drag holds the pointer at the last known point.
        return finger ? std::optional<glm::vec2>(finger->ScreenPoint()) : std::nullopt;
    });
    co_await drag;
}

// A vertical drag from where the finger is, towards the end the view can still move to, and the
// same drag back, so that the map stands where the other turns expect it.
Platform::Routine GreedyBot::ScrollAlongFinger(Engine::TutorialView& tutorial) {
    co_await CloseShops();
    const Engine::TutorialFingerView* finger = tutorial.ShownFinger();
    const auto* scroll = tutorial.ShownTarget() != nullptr
                             ? tutorial.ShownTarget()->GetComponent<LocationScrollController>()
                             : nullptr;
    if (finger == nullptr || scroll == nullptr) {
        co_return;
    }
    // Down the screen raises the progress, up lowers it.
    const float direction = scroll->Progress() < 0.5f ? 1.0f : -1.0f;
    const glm::vec2 start = finger->ScreenPoint();
    // The drag covers a quarter of the screen's height: on 1000 pixels with a progress of 0.2 it
    // goes 250 down, and frame 10 of 40 lies 62.5 below the start.
    const glm::vec2 end =
        start + glm::vec2(0.0f, direction * static_cast<float>(_backend.ScreenSize().y) * 0.25f);
    Platform::Routine there = Drag([start, end](int frame) -> std::optional<glm::vec2> {
        return glm::mix(start, end, static_cast<float>(frame) / kSwipeFrames);
    });
    co_await there;
    Platform::Routine back = Drag([start, end](int frame) -> std::optional<glm::vec2> {
        return glm::mix(end, start, static_cast<float>(frame) / kSwipeFrames);
    });
    co_await back;
}

// The caller supplies a position for each frame. No position at frame 0 means no press at all; a
// missing one later leaves the pointer where it was, still down. Once pressed, the pointer is
// released after 40 frames whether or not positions kept coming.
Platform::Routine GreedyBot::Drag(std::function<std::optional<glm::vec2>(int frame)> at) {
    std::optional<glm::vec2> last = at(0);
    if (!last) {
        co_return;
    }
    _backend.PointerDown(*last);
    for (int frame = 1; frame <= kSwipeFrames; ++frame) {
        co_await Platform::NextFrame();
        if (const std::optional<glm::vec2> point = at(frame)) {
            last = point;
            _backend.PointerMove(*last);
        }
    }
    _backend.PointerUp(*last);
    for (int i = 0; i < kFramesPerPress; ++i) {
        co_await Platform::NextFrame();
    }
}

Platform::Routine GreedyBot::PressBoosters() {
    // Gathered before the first press because a press and its advertisement take many frames; the
    // references are tested again in the loop below.
    std::vector<Platform::Ref<Platform::Button>> buttons;
    for (auto* booster : GetWorld().FindComponents<Engine::BoosterAllGoldView>()) {
        buttons.push_back(booster->_uiButton);
    }
    // Its button stays while it runs, and a press would only restart it.
    for (auto* booster : GetWorld().FindComponents<Engine::BoosterX2MoneyView>()) {
        if (!booster->Running()) {
            buttons.push_back(booster->_busterCoinsX2UIButton);
        }
    }
    for (const auto& button : buttons) {
        glm::vec2 point;
        // Asked again for each button, since the advertisement watched for one booster may leave
        // none ready for the next.
        const auto* ads = Engine::AdsController::Instance(GetWorld());
        if (ads != nullptr && ads->IsRewardedReady() && Usable(button) && ScreenPointOf(*button, point)) {
            co_await Press(point);
            co_await WatchAdvertisement();
        }
    }
}

// A showing ends by itself once its countdown has run.
Platform::Routine GreedyBot::WatchAdvertisement() {
    const auto* network = GetWorld().FindComponent<Platform::SimulatedAdNetwork>();
    if (network != nullptr && network->Showing()) {
        co_await Platform::WaitSeconds(network->settings.countdownSeconds + 0.5);
    }
}

// Returns an index in catalog order, not a location ID, or -1 when nothing fits. The first
// location whose access level is reached and in which no office type is above level 0 wins; one
// without office types passes as well.
int GreedyBot::UnvisitedOpenLocation() const {
    const auto* levels = GetWorld().FindComponent<Core::ILevelManager>();
    if (!_locations || levels == nullptr) {
        return -1;
    }
    for (int index = 0; index < _locations->Count(); ++index) {
        const LocationType* location = _locations->GetByIndex(index);
        if (location->AccessLevel() > levels->CurrentLevel()) {
            continue;
        }
        // A location that was ever played has opened its first offices; one never played has none.
        const std::vector<OfficeType*> kinds = location->OfficeTypes();
        if (std::none_of(kinds.begin(), kinds.end(),
                         [](const OfficeType* kind) { return kind->Level() > 0; })) {
            return index;
        }
    }
    return -1;
}

Platform::Routine GreedyBot::Travel() {
    const auto* locations = GetWorld().FindComponent<Core::ILocationManager>();
    const int index = UnvisitedOpenLocation();
    auto* game = GetWorld().FindComponent<Engine::GameView>();
    glm::vec2 point;
    // The order of the tests matters: index is checked before GetByIndex uses it, and a result of
    // 0 or more also means _locations is set. The bot stays when it already stands in the location
    // found, as it may right after arriving, before an office is opened.
    if (index < 0 || locations == nullptr || locations->LocationType() == _locations->GetByIndex(index) ||
        game == nullptr || !Usable(game->OpenChangeLocationViewUIBUtton()) ||
        !ScreenPointOf(*game->OpenChangeLocationViewUIBUtton(), point)) {
        co_return;
    }
    co_await CloseShops();
    co_await Press(point);
    co_await Platform::WaitSeconds(0.3);  // the window's show animation
    auto* window = GetWorld().FindComponent<Engine::ChangeLocationView>();
    if (window == nullptr) {
        co_return;
    }
    Platform::Ref<Engine::ChangeLocationView> windowRef(window);
    // The entries stand in catalog order.
    const std::vector<Engine::ChangeLocationViewItem*> entries =
        window->Owner().GetComponentsInChildren<Engine::ChangeLocationViewItem>();
    glm::vec2 entryPoint;
    // The catalog index picks the window's entry, so the bounds check covers a window with fewer
    // entries than the catalog.
    if (index < static_cast<int>(entries.size()) &&
        entries[index]->State() == Engine::ChangeLocationItemState::Available &&
        Usable(entries[index]->_uiButton) && ScreenPointOf(*entries[index]->_uiButton, entryPoint)) {
        co_await Press(entryPoint);
        co_return;
    }
    if (windowRef) {
        co_await PressCloseButton(windowRef->Owner());
    }
}

// Finds the button by its object name, so a window whose close button is called something else
// stays open without an error. The wait lets the window hide before the next press.
Platform::Routine GreedyBot::PressCloseButton(Platform::SceneObject& window) {
    Platform::SceneObject* close = window.FindDescendant("Close Button");
    auto* button = close != nullptr ? close->GetComponent<Platform::Button>() : nullptr;
    glm::vec2 closePoint;
    if (button != nullptr && ScreenPointOf(*button, closePoint)) {
        co_await Press(closePoint);
        co_await Platform::WaitSeconds(0.3);
    }
}

Platform::Routine GreedyBot::TapGoldenParcels() {
    const Platform::Camera* camera = GetWorld().MainCamera();
    if (camera == nullptr) {
        co_return;
    }
    // Presses take frames in which parcels move on or vanish, so references are collected first
    // and each position is worked out just before its tap.
    std::vector<Platform::Ref<Engine::PostSubject>> golden;
    for (auto* parcel : GetWorld().FindComponents<Engine::PostSubject>()) {
        if (parcel->PriceType() == Engine::PostSubjectPriceType::Gold) {
            golden.emplace_back(parcel);
        }
    }
    for (auto& parcel : golden) {
        const Platform::Camera* current = GetWorld().MainCamera();
        if (!parcel || current == nullptr) {
            continue;
        }
        const glm::vec3 point =
            current->WorldToScreenPoint(parcel->Owner().Position(), _backend.ScreenSize());
        if (OnScreen(point, _backend.ScreenSize())) {
            co_await Press(glm::vec2(point));
        }
    }
}

// Opens the tabs one after another to offer their rows to Consider; nothing is bought yet. A tab
// that is already open is read without a press, because its button would close it.
Platform::Routine GreedyBot::ReadShops(Money coins) {
    // A shop's rows show their states only while its panel is open, so look into each in turn.
    for (auto* panel : GetWorld().FindComponents<Engine::ShopPanel>()) {
        for (const auto& tab : panel->_tabs) {
            glm::vec2 point;
            if (tab.view && !tab.view->IsOpen() && Usable(tab.button) && ScreenPointOf(*tab.button, point)) {
                co_await Press(point);
                co_await Platform::WaitSeconds(0.1);
            }
            if (tab.view) {
                ConsiderRows(tab.view->Owner(), coins);
            }
        }
    }
}

// Only available rows with a button are offered, since BuyCheapest dereferences the button of a
// shop choice. Office rows carry their own price; a product row needs the ProductShop above it for
// the price. Other kinds of row are passed over.
void GreedyBot::ConsiderRows(Platform::SceneObject& panel, Money coins) {
    for (auto* row : panel.GetComponentsInChildren<Engine::ItemShop>()) {
        if (row->State() != Engine::ItemShopState::Available || !row->UpgradeButton()) {
            continue;
        }
        if (auto* office = dynamic_cast<Engine::ItemShopOffice*>(row)) {
            Consider({Shop::OfficeShop, office->Price(), row->UpgradeButton().Get(), nullptr, 0}, coins);
        } else if (auto* product = dynamic_cast<Engine::ItemShopProduct*>(row);
                   product && product->OfficeType()) {
            if (auto* shop = product->Owner().GetComponentInParent<Engine::ProductShop>()) {
                Consider({Shop::Product, shop->PriceOf(*product->OfficeType()), row->UpgradeButton().Get(),
                          nullptr, 0},
                         coins);
            }
        }
    }
}

// Keeps the cheapest affordable choice, and the first one on a tie: with 90 coins and prices of
// 100, 80 and 80, the second is kept. A price equal to the balance is still affordable. _found
// must be cleared before a new round, otherwise an old _best goes on competing.
void GreedyBot::Consider(const Choice& choice, Money coins) {
    if (choice.price <= coins && (!_found || choice.price < _best.price)) {
        _best = choice;
        _found = true;
    }
}

// Presses the tab of the panel that contains the button, and only while that panel is closed,
// because the same tab button closes it again.
Platform::Routine GreedyBot::OpenShopOf(Platform::Button& buyButton) {
    for (auto* panel : GetWorld().FindComponents<Engine::ShopPanel>()) {
        for (const auto& tab : panel->_tabs) {
            glm::vec2 point;
            if (tab.view && IsUnder(buyButton.Owner(), tab.view->Owner()) && !tab.view->IsOpen() &&
                Usable(tab.button) && ScreenPointOf(*tab.button, point)) {
                co_await Press(point);
                co_await Platform::WaitSeconds(0.3);  // the panel's show animation
            }
        }
    }
}

Platform::Routine GreedyBot::CloseShops() {
    for (auto* panel : GetWorld().FindComponents<Engine::ShopPanel>()) {
        for (const auto& tab : panel->_tabs) {
            glm::vec2 point;
            if (tab.view && tab.view->IsOpen() && Usable(tab.button) && ScreenPointOf(*tab.button, point)) {
                co_await Press(point);
                co_await Platform::WaitSeconds(0.3);  // the panel's hide animation
            }
        }
    }
}

// Row 0 is the maximum stock, 1 the truck capacity and 2 the truck speed, matching the numbers
// BuyCheapest puts into its choices.
Platform::Routine GreedyBot::BuyInOfficeWindow(Engine::Office& target, int row) {
    co_await CloseShops();  // reading the shops may have left one open over the buildings
    Platform::Ref<Engine::Office> office(&target);
    co_await ScrollTo(BuildingPoint(target));
    const Platform::Camera* camera = GetWorld().MainCamera();
    if (camera == nullptr || !office) {
        co_return;
    }
    // Projected after the scroll, since the map may have moved; ScrollTo may also have given up,
    // so the result is checked before the press.
    const glm::vec3 point = camera->WorldToScreenPoint(BuildingPoint(target), _backend.ScreenSize());
    if (!OnScreen(point, _backend.ScreenSize())) {
        co_return;
    }
    co_await Press(glm::vec2(point));
    co_await Platform::WaitSeconds(0.3);  // the window's show animation
    for (auto* view : GetWorld().FindComponents<Engine::OfficeView>()) {
        if (!office || view->Office() != office.Get()) {
            continue;
        }
        const Platform::Ref<Engine::ItemInOfficeView>& item =
            row == 0 ? view->_maxStock : (row == 1 ? view->_truckCapacity : view->_truckSpeed);
        glm::vec2 buy;
        if (item && Usable(item->_uiButton) && ScreenPointOf(*item->_uiButton, buy)) {
            co_await Press(buy);
        }
        co_await PressCloseButton(view->Owner());
    }
}

// Uses the first box collider with a BuildingClicker on its own object or on a parent, and takes
// the centre of its bounds: corners (0, 0, 0) and (4, 6, 2) give (2, 3, 1). Without such a
// collider the office's own position serves.
glm::vec3 GreedyBot::BuildingPoint(const Engine::Office& office) const {
    // The building's collider is what a tap has to hit.
    for (auto* collider : office.Owner().GetComponentsInChildren<Platform::BoxCollider>()) {
        if (collider->Owner().GetComponent<Engine::BuildingClicker>() != nullptr ||
            collider->Owner().GetComponentInParent<Engine::BuildingClicker>() != nullptr) {
            const Platform::Bounds bounds = collider->WorldBounds();
            return (bounds.min + bounds.max) * 0.5f;
        }
    }
    return office.Owner().Position();
}

// Makes at most one purchase a turn. Shop rows are offered before the office prices, so they win a
// tie.
Platform::Routine GreedyBot::BuyCheapest() {
    const Money before = Coins();
    _found = false;
    co_await ReadShops(before);
    for (auto* office : GetWorld().FindComponents<Engine::Office>()) {
        Consider({Shop::OfficeWindow, office->GetPriceMaxStock(), nullptr, office, 0}, before);
        Consider({Shop::OfficeWindow, office->GetPriceTruckCapacity(), nullptr, office, 1}, before);
        Consider({Shop::OfficeWindow, office->GetPriceTruckSpeed(), nullptr, office, 2}, before);
    }
    if (!_found) {
        co_return;
    }
    const Choice choice = _best;
    if (choice.shop == Shop::OfficeWindow) {
        co_await BuyInOfficeWindow(*choice.office, choice.row);
    } else {
        // ReadShops may have left another panel open and this one closed, so the right one is
        // opened before the button is tested.
        co_await OpenShopOf(*choice.button);
        glm::vec2 point;
        Platform::Ref<Platform::Button> button(choice.button);
        if (Usable(button) && ScreenPointOf(*button, point)) {
            co_await Press(point);
        }
        // An open shop covers the buildings and the belts the next turns press.
        co_await CloseShops();
    }
    // Whether something was bought is judged from the balance: 80 after 100 counts, while an equal
    // or higher balance leaves the counters alone.
    if (Coins() < before) {
        int& count = choice.shop == Shop::Product      ? _purchases.product
                     : choice.shop == Shop::OfficeShop ? _purchases.officeShop
                                                       : _purchases.officeWindow;
        ++count;
    }
}

}  // namespace Velmora::App
