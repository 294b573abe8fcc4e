#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/Simulator.h"
#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace Velmora::Platform {
class Button;
class SceneObject;
class NullBackend;
}  // namespace Velmora::Platform

namespace Velmora {
class LocationType;
class LocationTypesManager;
}  // namespace Velmora

namespace Velmora::Engine {
class Office;
class TutorialFingerView;
class TutorialView;
}  // namespace Velmora::Engine

namespace Velmora::App {

// The simulator's greedy player. Once per game second it collects any open collect window (twice
// the amount through an advertisement when offered), does what a shown tutorial hint asks (swipes
// the loop, taps the truck, presses the level-up, Map or belt-speed button, opens office 2's
// window, scrolls the location, taps the golden parcel), presses a shown booster button (the
// double-money one only while it is not running) and waits out the advertisement, travels to a
// location it has never played once that location opens, confirms a pending level-up, taps the
// golden parcels on the belts, then buys the cheapest purchase it can afford among the product
// shop, the office shop and every open office's window, scrolling the location to an office that
// is off screen. It acts only through the headless
// backend's pointer, pressing what a player would press.
class GreedyBot : public Platform::Component {
public:
    GreedyBot(Platform::NullBackend& backend, std::shared_ptr<const LocationTypesManager> locations)
        : _backend(backend), _locations(std::move(locations)) {}

    void Start() override;
    const SimPurchases& Purchases() const { return _purchases; }

private:
    enum class Shop { Product, OfficeShop, OfficeWindow };
    struct Choice {
        Shop shop = Shop::Product;
        Money price = 0;
        Platform::Button* button = nullptr;  // the buy button, for the two shops
        Engine::Office* office = nullptr;
        int row = 0;  // the office window's row: 0 max stock, 1 truck capacity, 2 truck speed
    };

    Platform::Routine Act();
    Platform::Routine Press(glm::vec2 point);
    Platform::Routine Drag(glm::vec2 from, glm::vec2 to);
    // Scrolls the location until `world` shows between the top bar and the bottom panel (a few
    // drags at most), projecting it with the camera as it is after each scroll.
    Platform::Routine ScrollTo(glm::vec3 world);
    Platform::Routine ConfirmLevelUp();
    Platform::Routine CollectWindows();
    Engine::TutorialFingerView* ShownFinger() const;
    Platform::Routine FollowHint();
    Platform::Routine PressHintedButton(Engine::TutorialView& tutorial, const std::string& key);
    Platform::Routine SwipeAlongFinger(Engine::TutorialView& tutorial);
    Platform::Routine ScrollAlongFinger(Engine::TutorialView& tutorial);
    Platform::Routine TapWorldPoint(const glm::vec3& world);
    // Presses where `at` says for frame 0, follows it frame by frame for a drag's length, lets go.
    Platform::Routine Drag(std::function<std::optional<glm::vec2>(int frame)> at);
    bool OverBelt(const glm::vec2& point) const;
    Platform::Routine PressBoosters();
    Platform::Routine WatchAdvertisement();
    Platform::Routine Travel();
    // The catalog index of the first open location never played, or -1.
    int UnvisitedOpenLocation() const;
    Platform::Routine PressCloseButton(Platform::SceneObject& window);
    Platform::Routine TapGoldenParcels();
    Platform::Routine BuyCheapest();
    Platform::Routine OpenShopOf(Platform::Button& buyButton);
    Platform::Routine CloseShops();
    Platform::Routine BuyInOfficeWindow(Engine::Office& office, int row);
    glm::vec3 BuildingPoint(const Engine::Office& office) const;
    Platform::Routine ReadShops(Money coins);
    void ConsiderRows(Platform::SceneObject& panel, Money coins);
    void Consider(const Choice& choice, Money coins);
    Money Coins() const;
    bool ScreenPointOf(const Platform::Button& button, glm::vec2& point) const;

    Platform::NullBackend& _backend;
    std::shared_ptr<const LocationTypesManager> _locations;
    SimPurchases _purchases;
    Choice _best;
    bool _found = false;
};

}  // namespace Velmora::App
