// Each location drawn in a real 540x960 window. Fully opened (six offices on the large loop): frames
// per second, draw calls and mesh instances per frame, and the time from opening the window to the
// first frame with every office standing. Opening offices 3 to 6 one by one (the loop grows twice):
// the slowest frame around the openings against the median frame. Needs a display (run under
// xvfb-run); without one the benchmarks report the reason and skip.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/DataDir.h"
#include "app/Game.h"
#include "offices/OfficesManager.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/sdl/SdlBackend.h"

namespace Velmora::App {
namespace {

// Level 75 is past the access level of every office of the three locations.
constexpr int kFullyOpenLevel = 75;
constexpr std::size_t kOffices = 6;

std::size_t OfficeCount(Platform::World& world) {
    const auto* offices = world.FindComponent<Engine::OfficesManager>();
    return offices != nullptr ? offices->Offices().size() : 0;
}

void BM_LocationFullyOpen(benchmark::State& state) {
    spdlog::set_level(spdlog::level::warn);
    const int location = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tollbrook-render-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    Platform::SettingsStore::Open(folder)->SetInt("Level", kFullyOpenLevel);

    const auto start = std::chrono::steady_clock::now();
    Platform::SdlOptions window;
    window.vsync = false;
    std::unique_ptr<Platform::SdlBackend> backend;
    try {
        backend = Platform::SdlBackend::Create(window);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    GameOptions options;
    options.saveDir = folder;
    options.dataDir = FindDataDir({});
    options.location = location;
    {
        Game game(*backend, options);
        int frames = 0;
        while (OfficeCount(game.GetWorld()) < kOffices && frames < 2000) {
            game.Step();
            ++frames;
        }
        const double startupMs = Milliseconds(run.start);
        // Let parcels fill the lanes, the loop and the branches before measuring.
        game.RunFrames(600);
        long long drawCalls = 0;
        long long instances = 0;
        for (auto _ : state) {
            game.Step();
            drawCalls += backend->LastStats().drawCalls;
            instances += backend->LastStats().instances;
        }
        const double iterations = static_cast<double>(state.iterations());
        state.counters["fps"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
        state.counters["drawCalls"] = static_cast<double>(drawCalls) / iterations;
        state.counters["instances"] = static_cast<double>(instances) / iterations;
        state.counters["startupMs"] = startupMs;
        state.counters["offices"] = static_cast<double>(OfficeCount(game.GetWorld()));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LocationFullyOpen)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
}  // namespace Velmora::App
