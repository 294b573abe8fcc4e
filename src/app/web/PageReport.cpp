#include "app/web/PageReport.h"

#include <algorithm>

#include "offices/BuildingClicker.h"
#include "offices/Office.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/World.h"
#include "ui/OfficeView.h"

namespace Velmora::App {
namespace {

nlohmann::ordered_json BuildingPoint(const Platform::Camera& camera, const Engine::Office& office,
                                     glm::ivec2 screen, double pixelRatio) {
    for (auto* collider : office.Owner().GetComponentsInChildren<Platform::BoxCollider>()) {
        if (collider->Owner().GetComponentInParent<Engine::BuildingClicker>() == nullptr) {
            continue;
        }
        const Platform::Bounds bounds = collider->WorldBounds();
        const glm::vec3 point = camera.WorldToScreenPoint((bounds.min + bounds.max) * 0.5f, screen);
        if (point.z > 0.0f && point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(screen.x) &&
            point.y < static_cast<float>(screen.y)) {
            return {{"x", point.x / pixelRatio}, {"y", point.y / pixelRatio}};
        }
    }
    return nullptr;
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
        points.push_back({{"idInLocation", office->IdInLocation()},
                          {"building", camera != nullptr ? BuildingPoint(*camera, *office, screen, pixelRatio)
                                                         : nlohmann::ordered_json()}});
    }
    report["offices"] = points;
    nlohmann::ordered_json open = nlohmann::ordered_json::array();
    for (const auto* view : world.FindComponents<Engine::OfficeView>()) {
        if (view->Office() != nullptr) {
            open.push_back(view->Office()->IdInLocation());
        }
    }
    report["openOfficeWindows"] = open;
    return report;
}

}  // namespace Velmora::App
