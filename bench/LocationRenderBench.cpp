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

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// A save folder at a player level, and a window; the window is null (and the benchmark skipped)
// without a display.
struct Run {
    Run(benchmark::State& state, int level) {
        spdlog::set_level(spdlog::level::warn);
        folder =
            std::filesystem::temp_directory_path() / ("tollbrook-render-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Platform::SettingsStore::Open(folder)->SetInt("Level", level);
        start = std::chrono::steady_clock::now();
        Platform::SdlOptions window;
        window.vsync = false;
        try {
            backend = Platform::SdlBackend::Create(window);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
        }
    }
    ~Run() { std::filesystem::remove_all(folder); }
    GameOptions Options(int location) const {
        GameOptions options;
        options.saveDir = folder;
        options.dataDir = FindDataDir({});
        options.location = location;
        return options;
    }

    std::filesystem::path folder;
    std::chrono::steady_clock::time_point start;
    std::unique_ptr<Platform::SdlBackend> backend;
};

void BM_LocationFullyOpen(benchmark::State& state) {
    const int location = static_cast<int>(state.range(0));
    Run run(state, kFullyOpenLevel);
    if (!run.backend) {
        return;
    }
    Platform::SdlBackend* backend = run.backend.get();
    {
        Game game(*backend, run.Options(location));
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
}
BENCHMARK(BM_LocationFullyOpen)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

// From the two first offices, passes the levels that open offices 3 to 6, 90 frames apart; each
// iteration is one frame of that run.
void BM_LocationOfficesOpening(benchmark::State& state) {
    const int location = static_cast<int>(state.range(0));
    Run run(state, 1);
    if (!run.backend) {
        return;
    }
    Game game(*run.backend, run.Options(location));
    while (OfficeCount(game.GetWorld()) < 2) {
        game.Step();
    }
    game.RunFrames(300);
    auto* offices = game.GetWorld().FindComponent<Engine::OfficesManager>();
    std::vector<double> frames;
    int frame = 0;
    for (auto _ : state) {
        // Position p opens at 25 x location - 20 + 5 x (p - 3): pass the level just below it.
        const int position = 3 + frame / 90;
        if (frame % 90 == 0 && position <= static_cast<int>(kOffices)) {
            offices->OnLevelPassed(25 * location - 20 + 5 * (position - 3) - 1);
        }
        const auto start = std::chrono::steady_clock::now();
        game.Step();
        frames.push_back(Milliseconds(start));
        ++frame;
    }
    std::sort(frames.begin(), frames.end());
    state.counters["medianFrameMs"] = frames[frames.size() / 2];
    state.counters["worstFrameMs"] = frames.back();
    state.counters["offices"] = static_cast<double>(OfficeCount(game.GetWorld()));
}
BENCHMARK(BM_LocationOfficesOpening)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(420);

}  // namespace
}  // namespace Velmora::App
