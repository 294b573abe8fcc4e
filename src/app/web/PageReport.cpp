/*
 * Collects what a script needs to operate the game through the page: where to tap, which windows
 * are open and how the network requests went. PageReport asks the device for the screen size once
 * and passes it on, so all points refer to the same canvas. The two point helpers work in screen
 * pixels and divide by the pixel ratio at the end. A null point means that there is nothing to tap
 * at the moment.
 */
#include "app/web/PageReport.h"

#include <algorithm>

#include "offices/BuildingClicker.h"
#include "offices/Office.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/HttpClient.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/AdsController.h"
#include "ui/BoosterX2MoneyView.h"
#include "ui/OfficeView.h"

namespace Velmora::App {
namespace {

nlohmann::ordered_json BuildingPoint(const Platform::Camera& camera, const Engine::Office& office,
                                     glm::ivec2 screen, double pixelRatio) {
    // An office can have several box colliders; those without a BuildingClicker found through
    // their parents are skipped. The first remaining one whose centre is visible wins.
    for (auto* collider : office.Owner().GetComponentsInChildren<Platform::BoxCollider>()) {
        if (collider->Owner().GetComponentInParent<Engine::BuildingClicker>() == nullptr) {
            continue;
        }
        const Platform::Bounds bounds = collider->WorldBounds();
        const glm::vec3 point = camera.WorldToScreenPoint((bounds.min + bounds.max) * 0.5f, screen);
        // A positive z means the point lies in front of the camera. The upper limits are
        // exclusive: on a screen 1080 wide, x may be 0 but not 1080.
        if (point.z > 0.0f && point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(screen.x) &&
            point.y < static_cast<float>(screen.y)) {
            // Screen pixels become CSS pixels: x = 540 at a ratio of 2 gives 270.
            return {{"x", point.x / pixelRatio}, {"y", point.y / pixelRatio}};
        }
    }
    return nullptr;
}

// The centre of the x2 booster's button while a press on it would show an advertisement.
nlohmann::ordered_json BoosterPoint(Platform::World& world, glm::ivec2 screen, double pixelRatio) {
    const auto* ads = Engine::AdsController::Instance(world);
    const auto* booster = world.FindComponent<Engine::BoosterX2MoneyView>();
    // While the boost is already running there is no point either, even if an advertisement is
    // ready.
    if (ads == nullptr || !ads->IsRewardedReady() || booster == nullptr || booster->Running()) {
        return nullptr;
    }
    const Platform::Button* button = booster->_busterCoinsX2UIButton.Get();
    const auto* rect = button != nullptr ? button->Owner().GetComponent<Platform::RectTransform>() : nullptr;
    // A null button also leaves rect null, so testing rect first keeps the two calls on button
    // from running on a null pointer.
    if (rect == nullptr || !button->IsActiveAndEnabled() || !button->interactable) {
        return nullptr;
    }
    const Platform::ScreenRect r = rect->GetScreenRect(screen);
    // The centre, then scaled: a left edge of 100 and a width of 200 at a ratio of 2 give x = 100.
    return {{"x", (r.x + r.width * 0.5f) / pixelRatio}, {"y", (r.y + r.height * 0.5f) / pixelRatio}};
}

}  // namespace

nlohmann::ordered_json PageReport(Platform::World& world, Platform::IDevice& device, double pixelRatio) {
    const glm::ivec2 screen = device.ScreenSize();
    const Platform::SafeArea safe = device.SafeInsets();
    nlohmann::ordered_json report;
    report["canvas"] = {{"width", screen.x}, {"height", screen.y}, {"pixelRatio", pixelRatio}};
    report["safeArea"] = {
        {"left", safe.left}, {"top", safe.top}, {"right", safe.right}, {"bottom", safe.bottom}};
    std::vector<Engine::Office*> offices = world.FindComponents<Engine::Office>();
    std::sort(offices.begin(), offices.end(), [](const Engine::Office* a, const Engine::Office* b) {
        return a->IdInLocation() < b->IdInLocation();
    });
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    const Platform::Camera* camera = world.MainCamera();
    for (const Engine::Office* office : offices) {
        // Every office gets an entry, also when its building is off the screen or there is no
        // camera; only the building value is null then.
        points.push_back({{"idInLocation", office->IdInLocation()},
                          {"building", camera != nullptr ? BuildingPoint(*camera, *office, screen, pixelRatio)
                                                         : nlohmann::ordered_json()}});
    }
    report["offices"] = points;
    nlohmann::ordered_json open = nlohmann::ordered_json::array();
    for (const auto* view : world.FindComponents<Engine::OfficeView>()) {
        // A view that currently has no office is left out, so the list is empty when no office
        // window is open.
        if (view->Office() != nullptr) {
            open.push_back(view->Office()->IdInLocation());
        }
    }
    report["openOfficeWindows"] = open;
    report["boosterX2"] = BoosterPoint(world, screen, pixelRatio);
    const Platform::HttpClient* http = Platform::HttpClient::Find(world);
    // Without an HTTP client both counts are 0, which looks the same as a client that has not
    // completed a request.
    report["http"] = {{"succeeded", http != nullptr ? http->Succeeded() : 0},
                      {"failed", http != nullptr ? http->Failed() : 0}};
    return report;
}

}  // namespace Velmora::App
