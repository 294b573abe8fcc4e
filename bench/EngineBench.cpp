/*
 * Measures the engine's own overhead by keeping the work inside each callback trivial: an Update
 * that adds one, a coroutine that counts its resumes and a handler that sums its argument. Each
 * benchmark fills a world on the null backend, repeats one call and reports the time per
 * component, resume or handler. Updates and routines are driven through World::Step, while the
 * event is invoked directly, outside any frame.
 */
#include <benchmark/benchmark.h>

#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"

namespace Velmora::Platform {
namespace {

class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

// Components that do not override Update are not dispatched at all; these all do.
void UpdateDispatch(benchmark::State& state) {
    NullBackend backend;
    World world(backend);
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        world.CreateObject("t").AddComponent<Ticker>();
    }
    backend.SetFrameSeconds(0.001);  // no fixed step: measure Update dispatch and frame overhead
    // An untimed step keeps first-frame work on the new components out of the figure.
    world.Step();
    for (auto _ : state) {
        world.Step();
    }
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(count) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateDispatch)->Arg(10000);

class Host : public Component {};

// Never finishes: it waits before it counts, so starting it adds nothing and each later resume
// adds one. The coroutine keeps a reference, so the counter must outlive the last step that
// resumes it.
Routine Loop(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

void RoutineResume(benchmark::State& state) {
    NullBackend backend;
    World world(backend);
    int resumes = 0;
    // A single host carries all the routines, so the cost of many objects does not blur the cost
    // of resuming.
    auto& host = world.CreateObject("h").AddComponent<Host>();
    const int routines = 1000;
    for (int i = 0; i < routines; ++i) {
        host.StartRoutine(Loop(resumes));
    }
    backend.SetFrameSeconds(0.001);
    for (auto _ : state) {
        world.Step();
    }
    state.counters["ns_per_resume"] = benchmark::Counter(
        static_cast<double>(routines) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RoutineResume);

struct Sink : Component {
    long sum = 0;
    void OnValue(int v) { sum += v; }
};

void EventDispatch(benchmark::State& state) {
    NullBackend backend;
    World world(backend);
    Event<int> event;
    const int handlers = 100;
    for (int i = 0; i < handlers; ++i) {
        auto& sink = world.CreateObject("s").AddComponent<Sink>();
        event.Subscribe(&sink, &Sink::OnValue);
    }
    for (auto _ : state) {
        event.Invoke(1);
    }
    state.counters["ns_per_handler"] = benchmark::Counter(
        static_cast<double>(handlers) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(EventDispatch);

}  // namespace
}  // namespace Velmora::Platform
