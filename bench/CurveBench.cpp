#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Curve.h"

namespace Velmora::Platform {
namespace {

Curve Pentagon(float radius) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < 5; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / 5.0f;
        points.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
    }
    return Curve(std::move(points), true);
}

// One parcel advanced step after step around a cycle loop: each advance waits for the last.
void CurveAdvanceLoop(benchmark::State& state) {
    const Curve loop = Pentagon(6.0f);
    loop.Refresh();
    float tf = 0.0f;
    int direction = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loop.Move(tf, direction, 0.05f, CurveClamping::Loop));
    }
}
BENCHMARK(CurveAdvanceLoop);

// The same for a loop full of parcels, each on its own: what a conveyor step does per parcel.
void CurveAdvanceLoopParcels(benchmark::State& state) {
    const Curve loop = Pentagon(6.0f);
    loop.Refresh();
    std::vector<float> tfs(200);
    for (std::size_t i = 0; i < tfs.size(); ++i) {
        tfs[i] = static_cast<float>(i) / static_cast<float>(tfs.size());
    }
    int direction = 1;
    for (auto _ : state) {
        for (float& tf : tfs) {
            benchmark::DoNotOptimize(loop.Move(tf, direction, 0.05f, CurveClamping::Loop));
        }
    }
    state.counters["ns_per_advance"] =
        benchmark::Counter(static_cast<double>(tfs.size()) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CurveAdvanceLoopParcels);

// A feeding lane: clamped at its end, started over when it gets there.
void CurveAdvanceClamp(benchmark::State& state) {
    const Curve lane({{10, 0, -4}, {4, 0, -1}, {0, 0, 0}}, false);
    lane.Refresh();
    float tf = 0.0f;
    int direction = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lane.Move(tf, direction, 0.05f, CurveClamping::Clamp));
        if (tf >= 1.0f) {
            tf = 0.0f;
        }
    }
}
BENCHMARK(CurveAdvanceClamp);

void CurveRefresh(benchmark::State& state) {
    Curve loop = Pentagon(6.0f);
    for (auto _ : state) {
        loop.SetDirty();
        loop.Refresh();
        benchmark::DoNotOptimize(loop.Length());
    }
}
BENCHMARK(CurveRefresh);

}  // namespace
}  // namespace Velmora::Platform
