#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "app/DataDir.h"
#include "app/Game.h"
#include "catalogs/LocationLayout.h"
#include "app/LocationTemplate.h"
#include "catalogs/Catalogs.h"
#include "conveyor/ConveyorManager.h"
#include "conveyor/PostSubjectsCreator.h"
#include "economy/BusinessOwner.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"

namespace Velmora::App {
namespace {

// Location 1 played headless at level 25: six open offices on the large loop. The save lives in a
// fresh folder; deliveries are credited to the wallet as the heads-up display does.
class FullLocation {
public:
    FullLocation()
        : folder(std::filesystem::temp_directory_path() / ("tollbrook-bench-" + std::to_string(::getpid()))) {
        spdlog::set_level(spdlog::level::warn);
        std::filesystem::remove_all(folder);
        Platform::SettingsStore::Open(folder)->SetInt("Level", 25);
        const auto dataDir = FindDataDir({});
        GameOptions options;
        options.saveDir = folder;
        options.dataDir = dataDir;
        options.headless = true;
        game = std::make_unique<Game>(backend, options);
        // Parcels closer together than authored, so that about a hundred ride at once.
        LocationLayout layout = LocationLayout::Read(LocationLayout::FileOf(dataDir, 1));
        layout.conveyor.distanceBetweenPostSubjects = 0.6f;
        LocationTemplate::Register(game->GetWorld().GetResources(),
                                   *game->GetCatalogs().locationTypes->GetById(1), layout);
        while (offices() == nullptr || offices()->Offices().size() < 6) {
            game->Step();
        }
        auto* owner = world().FindComponent<Engine::BusinessOwner>();
        offices()->OnGetProfitOffice.Subscribe(
            this, [owner](Engine::Office&, Money coins) { owner->AddCoins(coins, true, true); });
        // Fill the network: parcels on the lanes, the loop and the branches.
        world().RunSeconds(180.0);
    }
    ~FullLocation() {
        game.reset();
        std::filesystem::remove_all(folder);
    }

    Platform::World& world() { return game->GetWorld(); }
    Engine::OfficesManager* offices() { return world().FindComponent<Engine::OfficesManager>(); }
    std::size_t Parcels() { return world().FindComponent<Engine::PostSubjectsCreator>()->Items().size(); }

    Platform::NullBackend backend;
    std::filesystem::path folder;
    std::unique_ptr<Game> game;
};

void LocationFrame(benchmark::State& state) {
    FullLocation location;
    for (auto _ : state) {
        location.game->Step();
    }
    state.counters["parcels"] = static_cast<double>(location.Parcels());
    state.counters["loop"] = location.world().FindComponent<Engine::ConveyorManager>()->CurrentTypeId();
}
BENCHMARK(LocationFrame)->Unit(benchmark::kMicrosecond);

// Game seconds simulated per wall second, frames of 1/60 s run back to back.
void LocationGameSecondsPerSecond(benchmark::State& state) {
    FullLocation location;
    constexpr int kFrames = 600;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        location.game->RunFrames(kFrames);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += kFrames / 60.0;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["parcels"] = static_cast<double>(location.Parcels());
}
BENCHMARK(LocationGameSecondsPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Velmora::App
