#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "catalogs/LocationType.h"
#include "conveyor/ConveyorCycleManager.h"
#include "conveyor/ConveyorManager.h"
#include "core/GameLayers.h"
#include "core/ILevelController.h"
#include "core/ILevelManager.h"
#include "core/LocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "offices/Truck.h"
#include "platform/Camera.h"
#include "platform/Layers.h"
#include "platform/Physics.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/ui/UiSystem.h"
#include "support/TempFolder.h"
#include "tutorial/TutorialFingerView.h"
#include "tutorial/TutorialState.h"
#include "tutorial/TutorialView.h"

namespace Velmora::Testing {

// The real game on the shipped content, headless, on a save prepared before the start: every
// tutorial step is stored Complete unless the test opens it, so that only the hints under test
// can show.
class TutorialGame : public testing::Test {
protected:
    using State = Engine::TutorialState;

    // A fresh save: steps not named are stored Complete; `raw` writes any stored int as it is.
    void Prepare(const std::map<std::string, State>& steps, int level = 1, int locationId = 1,
                 const std::map<std::string, int>& raw = {}) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        auto settings = Platform::SettingsStore::Open(folder.Path());
        for (const char* key : Engine::TutorialKeys::kAll) {
            const auto found = steps.find(key);
            settings->SetInt(key, static_cast<int>(found != steps.end() ? found->second : State::Complete));
        }
        for (const auto& [key, value] : raw) {
            settings->SetInt(key, value);
        }
        settings->SetInt("Level", level);
        settings->SetInt(Core::LocationManager::SavedLocationKey, locationId - 1);
        settings->Commit();
    }

    void Start() {
        game.emplace(backend, App::GameOptions{folder.Path(), TOLLBROOK_DATA_DIR, 3, true, std::nullopt});
        ASSERT_TRUE(Until([this] { return Offices() != nullptr && Office(1) != nullptr; }));
    }
    void Restart() {
        game.reset();
        Start();
    }

    bool Until(const std::function<bool()>& done, double seconds = 60.0) {
        const double until = World().Time().Time() + seconds;
        while (!done() && World().Time().Time() < until) {
            game->Step();
        }
        return done();
    }
    void Seconds(double seconds) { World().RunSeconds(seconds); }
    void Frames(int frames) { game->RunFrames(frames); }

    Platform::World& World() { return game->GetWorld(); }
    Engine::TutorialView& Tutorial() { return *World().FindComponent<Engine::TutorialView>(); }
    const std::string& Shown() { return Tutorial().ShownStepKey(); }
    int Fingers() { return static_cast<int>(World().FindComponents<Engine::TutorialFingerView>().size()); }
    State Stored(const char* key) {
        return Engine::ReadTutorialState(*World().FindComponent<Core::StoredValuesOfCore>(), key);
    }
    Engine::OfficesManager* Offices() { return World().FindComponent<Engine::OfficesManager>(); }
    Engine::Office* Office(int idInLocation) {
        return Offices() != nullptr ? Offices()->GetOfficeByIdInLocation(idInLocation) : nullptr;
    }
    Engine::Truck& Truck() { return *Office(1)->Truck(); }
    Core::ILevelController& LevelController() { return *World().FindComponent<Core::ILevelController>(); }
    int Level() { return World().FindComponent<Core::ILevelManager>()->CurrentLevel(); }

    glm::vec2 ScreenPointOf(const glm::vec3& world) {
        return glm::vec2(World().MainCamera()->WorldToScreenPoint(world, backend.ScreenSize()));
    }
    // A point of the screen over open ground: no belt or interface under it.
    glm::vec2 GroundPoint() {
        const glm::vec2 size(backend.ScreenSize());
        for (float y = 0.2f; y < 0.8f; y += 0.05f) {
            for (float x = 0.1f; x < 0.9f; x += 0.05f) {
                const glm::vec2 point = size * glm::vec2(x, y);
                const Platform::Ray ray = World().MainCamera()->ScreenPointToRay(point, backend.ScreenSize());
                const Platform::Physics& physics = World().GetPhysics();
                if (physics.Raycast(ray, 1e6f, Platform::LayerMask::Of(Core::Layers::Ground), true) &&
                    !physics.Raycast(ray, 1e6f, Platform::LayerMask::Of(Core::Layers::Belt), true) &&
                    !Platform::UiSystem::Of(World()).IsOverUi(point)) {
                    return point;
                }
            }
        }
        ADD_FAILURE() << "no open ground on the screen";
        return size * 0.5f;
    }
    // A press and release at the point, and the frames that deliver it.
    void Tap(const glm::vec2& point) {
        backend.Tap(point);
        Frames(3);
    }
    void TapWorld(const glm::vec3& world) { Tap(ScreenPointOf(world)); }
    // A press that follows the shown finger for `frames` frames, as a player tracing it.
    void DragAlongFinger(int frames) {
        Engine::TutorialFingerView* finger = Tutorial().ShownFinger();
        ASSERT_NE(finger, nullptr);
        backend.PointerDown(finger->ScreenPoint());
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (Engine::TutorialFingerView* now = Tutorial().ShownFinger()) {
                backend.PointerMove(now->ScreenPoint());
            }
        }
        backend.PointerUp(glm::vec2(backend.ScreenSize()) * 0.5f);
        Frames(3);
    }
    void Travel(int locationId) {
        auto* locations = World().FindComponent<Core::LocationManager>();
        locations->Load(locationId);
        ASSERT_TRUE(Until([locations] { return !locations->IsLoading(); }));
        Frames(5);
        ASSERT_EQ(locations->LocationType()->ID(), locationId);
    }
    // The level-up window covers the screen until it is collected or closed.
    void CloseLevelUpWindow() {
        Platform::UiSystem::Of(World()).Send(Platform::UiSystem::kBackEvent);
        Seconds(0.5);
    }
    // Fills the level bar and confirms the level-up, as the level-up button does.
    void LevelUp() {
        LevelController().SetProgress(1.0f);
        LevelController().LevelUp();
        Frames(3);
    }

    TempFolder folder{"tutorial"};
    Platform::NullBackend backend;
    std::optional<App::Game> game;
};

}  // namespace Velmora::Testing
